#pragma once
// One point of a contact between two colliders, as the receiving side sees it.
#include "engine/core/Math.h"

namespace engine {

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points from the other collider towards this one
  float separation = 0;  // negative while the two overlap
};

}  // namespace engine
