/*
 * Turns the object toward myTarget a limited amount each frame, and runs a TurnTowards routine on
 * request.
 */
#include "battle/Rotation.h"

#include "battle/TurnRoutine.h"
#include "engine/core/Time.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Rotation);

void Rotation::Reflect(TypeBuilder<Rotation>& t) {
  t.field("myTarget", &Rotation::myTarget);
  t.field("speed", &Rotation::speed);
  t.method("StartRotating", &Rotation::StartRotating);
}

void Rotation::Update() {
  if (!myTarget) return;
  Vec3 d = myTarget->position() - transform()->position();
  // Compared squared: a target 20 units away (400) is followed, one 25 away (625) is not.
  if (math::SqrMagnitude(d) > 500) return;
  Quat look = math::LookRotation(d);
  transform()->setRotation(math::RotateTowards(transform()->rotation(), look, speed * Time::deltaTime()));
}

void Rotation::StartRotating() {
  // Stopping the previous turn keeps repeated events from running two routines on one transform.
  if (turning_) StopRoutine(turning_);
  turning_ = StartRoutine(TurnTowards(transform(), myTarget, 5.f), "LookAt");
}
