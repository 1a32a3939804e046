/*
 * Turns the object by a fixed angle in an endless routine, pausing between turns.
 */
#include "battle/SimpleRotate.h"

#include "engine/core/GameObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SimpleRotate);

void SimpleRotate::Reflect(TypeBuilder<SimpleRotate>& t) {
  t.field("rotateAmount", &SimpleRotate::rotateAmount);
  t.field("tickPerSecond", &SimpleRotate::tickPerSecond);
}

void SimpleRotate::Start() { StartRoutine(Rotate(), "Rotate"); }

Routine SimpleRotate::Rotate() {
  for (;;) {
    transform()->Rotate(Vec3(0, 1, 0), rotateAmount, Space::Self);
    // A rate of zero or less falls back to one step a second, avoiding a division by zero or a
    // negative wait.
    co_await WaitSeconds{tickPerSecond > 0 ? 1.f / tickPerSecond : 1.f};
  }
}
