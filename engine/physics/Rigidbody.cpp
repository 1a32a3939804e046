/*
 * Keeps what callers ask of a body until a physics step takes it up, and ties the body's place in
 * the PhysicsWorld to the component being enabled. Forces queue up in order, while a velocity or a
 * move target replaces the one before. A slot_ of 0 or more means registered: without it, forces
 * and moves are dropped, but velocities are still stored.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

const EnumTable& EnumNames(ForceMode) {
  // The numbers are ForceMode's own values, counted from 0 in declaration order, so the two must
  // change together.
  static const EnumTable t{{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}};
  return t;
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
}

Rigidbody::~Rigidbody() {
  if (slot_ >= 0)
    if (auto* m = PhysicsModule::current()) m->world().RemoveBody(this);
}

void Rigidbody::OnEnable() {
  if (auto* m = PhysicsModule::current()) m->world().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (slot_ >= 0)
    if (auto* m = PhysicsModule::current()) m->world().RemoveBody(this);
}

void Rigidbody::setVelocity(const Vec3& v) {
  // velocity() returns the new value at once, before any step has run.
  velocity_ = v;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  angularVelocitySet_ = true;
}

// A body of an inactive object is outside the simulation: pushes and moves
// asked of it are dropped.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (slot_ >= 0) forces_.push_back({force, Vec3(0), mode, false});
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  if (slot_ >= 0) forces_.push_back({force, worldPosition, mode, true});
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (slot_ < 0) return;
  moveRequested_ = true;
  moveTarget_ = position;
}

}  // namespace engine
