/*
 * Update walks towards the current target until the stored distance falls below the limit, then
 * either starts the repair or, on the way back, destroys the object. GoBack swaps the target for
 * the home point and reopens the walking branch.
 */
#include "battle/MechanicController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MechanicController);

void MechanicController::Reflect(TypeBuilder<MechanicController>& t) {
  t.field("movementSpeed", &MechanicController::movementSpeed);
  t.method("GoBack", &MechanicController::GoBack);
}

void MechanicController::Start() { anim = gameObject()->GetComponent<Animator>(); }

void MechanicController::SetTarget(Transform* t, Transform* t2) {
  target = t;
  spawnerPos = t2;
  assigned_ = true;
}

void MechanicController::GoBack() {
  target = spawnerPos;
  back = true;
  // Resets the distance measured at the work point; left below 2, it would make the next Update
  // destroy the mechanic there instead of walking it home.
  distanceFromTarget = 100;
}

void MechanicController::Update() {
  // A work point or a home that has gone: head home, or end where it stands.
  if (assigned_ && !target) {
    if (back) {
      Destroy(gameObject());
      return;
    }
    GoBack();
    if (!target) return;
  }
  // The distance is squared, so arrival is at about 1.41 units.
  if (target && distanceFromTarget >= 2) {
    Transform* self = transform();
    self->LookAt(*target);
    self->setPosition(self->position() + self->forward() * (movementSpeed * Time::deltaTime()));
    distanceFromTarget = math::SqrMagnitude(target->position() - self->position());
  } else if (back) {
    Destroy(gameObject());
  } else if (!fixingDone) {
    // Set before the trigger, so the clip is started once although Update keeps reaching this
    // branch.
    fixingDone = true;
    if (anim) {
      anim->SetTrigger("Fixing");
    } else {
      // Without its clip nothing would ever send it home.
      report_.Warn(*this, "MechanicController has no Animator; it goes home without repairing");
      GoBack();
    }
  }
}
