#pragma once
// What the files that implement PhysicsWorld share: conversions between our
// math types and Bullet's, and the small look-ups they all make. Only those
// files include it.
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_world {

inline btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

inline const PhysicsWorld::Tag* TagOf(const btCollisionObject* o) {
  return static_cast<const PhysicsWorld::Tag*>(o->getUserPointer());
}

// Whether any component of the object (enabled or not) handles trigger messages.
inline bool Hears(const GameObject* go) {
  for (auto& c : go->components())
    if (c->type().hasTriggerCalls) return true;
  return false;
}

// The dispatcher of one world, which its near callback finds it by.
struct WorldDispatcher : btCollisionDispatcher {
  WorldDispatcher(btCollisionConfiguration* config, PhysicsWorld* w) : btCollisionDispatcher(config), world(w) {}
  PhysicsWorld* world;
};

}  // namespace engine::physics_world
