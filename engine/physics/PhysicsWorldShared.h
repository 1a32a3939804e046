#pragma once
// What the files that implement PhysicsWorld share: conversions between our
// math types and Bullet's, and the small look-ups they all make. Only those
// files include it.
#include <btBulletDynamicsCommon.h>

#include <unordered_map>
#include <vector>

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

namespace engine {

// The world's Bullet world: its islands are made by PairIslands (see
// PhysicsWorld.cpp), and its pass over the bounding boxes passes over the
// colliders' own objects whose box is current, as Bullet's update of such a
// box changes nothing. Every rigid body's box is updated, as Bullet does.
struct StepWorld : btDiscreteDynamicsWorld {
  StepWorld(PhysicsWorld* world, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
            btConstraintSolver* solver, btCollisionConfiguration* config);
  void updateAabbs() override;
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  // The object's pose or shape changed: its box is updated by the next pass.
  void Restale(const btCollisionObject* object);
  // Every proxy was made anew: every box is.
  void RestaleAll() { boxed_.clear(); }

 private:
  void Forget(int place);
  // By place in the object array: the own object whose box is current there.
  std::vector<const btCollisionObject*> boxed_;
#ifndef NDEBUG
  struct Box {
    btVector3 lo, hi, origin;
  };
  std::unordered_map<const btCollisionObject*, Box> lastBox_;
#endif
};

}  // namespace engine
