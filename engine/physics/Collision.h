#pragma once
// What OnCollisionEnter tells a collider about the solid it began to touch.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // its body, none when it is static
  std::vector<ContactPoint> contacts;
  // The other side's velocity minus this side's, just before the contact.
  Vec3 relativeVelocity{0, 0, 0};

  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
