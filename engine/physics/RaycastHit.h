#pragma once
// Where a ray or a sphere cast met a collider.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // none for a static collider
  Vec3 point{0, 0, 0};       // on the collider's surface
  Vec3 normal{0, 0, 0};      // of that surface, facing the ray
  float distance = 0;        // from the ray's origin (a sphere cast: its centre's travel)

  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
