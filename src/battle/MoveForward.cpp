/*
 * Changes world x alone, so rotation does not affect the path: speed 5 covers 10 units in 2
 * seconds.
 */
#include "battle/MoveForward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MoveForward);

void MoveForward::Reflect(TypeBuilder<MoveForward>& t) {
  t.field("movementSpeed", &MoveForward::movementSpeed);
  t.method("SetReverse", &MoveForward::SetReverse);
}

void MoveForward::Update() {
  Vec3 p = transform()->position();
  p.x += movementSpeed * Time::deltaTime() * (reverse ? -1.f : 1.f);
  transform()->setPosition(p);
}
