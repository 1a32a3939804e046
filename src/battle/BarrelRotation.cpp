/*
 * Adds up frame time until it passes 5 s, then zeroes it and flips the direction, about 50 degrees
 * of turn between flips.
 */
#include "battle/BarrelRotation.h"

#include "engine/core/Time.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BarrelRotation);

void BarrelRotation::Reflect(TypeBuilder<BarrelRotation>& t) {
  t.field("right", &BarrelRotation::right);
  t.field("Barrel", &BarrelRotation::Barrel);
}

void BarrelRotation::Update() {
  timer += Time::deltaTime();
  if (timer > 5) {
    timer = 0;
    right = !right;
  }
  if (Barrel) Barrel->Rotate(Vec3(0, 1, 0), Time::deltaTime() * 10.f * (right ? 1.f : -1.f), Space::Self);
}
