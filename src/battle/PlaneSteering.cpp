/*
 * Tests for arrival at a point and makes one turn-and-move step toward it.
 */
#include "battle/PlaneSteering.h"

#include "engine/core/Transform.h"

using namespace engine;

namespace steering {

// The caller squares the limit: for 5 units it passes 25, and a distance of exactly 5 is not yet
// captured.
bool Captured(const Vec3& position, const Vec3& target, float limitSquared) {
  return math::SqrMagnitude(target - position) < limitSquared;
}

void Step(Transform& t, const Vec3& target, float turnFactor, float speed, float dt, bool move) {
  const Vec3 here = t.position();
  const Vec3 to = target - here;
  if (math::SqrMagnitude(to) == 0) return;
  t.setRotation(math::Slerp(t.rotation(), math::LookRotation(to), turnFactor));
  // The move heads straight for the target, not along the facing, so a slow turn does not bend the
  // path.
  if (move) t.setPosition(math::MoveTowards(here, target, speed * dt));
}

}  // namespace steering
