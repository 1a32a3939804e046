/*
 * Ties a collider's enabled state and field changes to the physics world. A negative slot_ means
 * it is not registered, and then changes are stored in the fields without telling the world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Collider);

namespace {
uint64_t nextCreationOrder = 1;
}

// The number is taken once here, so disabling and enabling again does not change it.
Collider::Collider() : creationOrder_(nextCreationOrder++) {}

Collider::~Collider() {
  if (auto* m = PhysicsModule::current()) {
    if (slot_ >= 0) m->world().RemoveCollider(this, true);
    m->world().DropParked(this);
  }
}

void Collider::OnEnable() {
  if (auto* m = PhysicsModule::current()) m->world().AddCollider(this);
}

void Collider::OnDisable() {
  if (slot_ >= 0)
    if (auto* m = PhysicsModule::current()) m->world().RemoveCollider(this);
}

void Collider::Touch() {
  if (slot_ >= 0)
    if (auto* m = PhysicsModule::current()) m->world().Touch(this);
}

void Collider::setTrigger(bool trigger) {
  isTrigger = trigger;
  Touch();
}

void Collider::setCenter(const Vec3& c) {
  center = c;
  Touch();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (slot_ >= 0)
    if (auto* m = PhysicsModule::current()) return m->world().BodyOf(this);
  // Without a slot the world has no entry to ask, so the hierarchy is searched instead.
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

}  // namespace engine
