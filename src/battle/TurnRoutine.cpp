/*
 * Each step blends from the current rotation, so the turn eases; a rate of 2 takes about half a
 * second.
 */
#include "battle/TurnRoutine.h"

#include "engine/core/Time.h"

using namespace engine;

Routine TurnTowards(Ref<Transform> self, Ref<Transform> target, float rate) {
  if (!self || !target) co_return;
  Quat look = math::LookRotation(target->position() - self->position());
  float t = 0;
  while (t < 1) {
    // The object may vanish between frames.
    if (!self) co_return;
    self->setRotation(math::Slerp(self->rotation(), look, t));
    t += Time::deltaTime() * rate;
    co_await NextFrame{};
  }
}
