#pragma once
// The steering step the ability aircraft share: the capture test against the
// previous step's point, the turn toward the point and the move that never
// passes it.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace steering {

// Squared distance below `limit`.
bool Captured(const engine::Vec3& position, const engine::Vec3& target, float limitSquared);
// Turns by `turnFactor` toward `target` and, when `move`, goes `speed` x `dt`
// toward it, stopping on it. At the point the rotation stays as it is.
void Step(engine::Transform& t, const engine::Vec3& target, float turnFactor, float speed, float dt, bool move);

}  // namespace steering
