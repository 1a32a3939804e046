// PhysicsWorld: each step, handing the objects' transforms and the bodies'
// fields to Bullet, stepping it, and handing the poses back.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_world;

// ---- chain keys -------------------------------------------------------------------

PhysicsWorld::ChainKey::Change PhysicsWorld::ChainKey::Compare(const Transform* tr) const {
  Change c = Same;
  int i = 0;
  for (const Transform* x = tr; x; x = x->parent(), ++i) {
    if (i >= kMax || i >= n || x != t[i]) return Reparented;
    if (x->version() != v[i]) c = Moved;
  }
  return i == n ? c : Reparented;
}

void PhysicsWorld::ChainKey::Take(const Transform* tr) {
  n = 0;
  for (const Transform* x = tr; x && n < kMax; x = x->parent(), ++n) {
    t[n] = x;
    v[n] = x->version();
  }
}

// World pose of an own-object collider: the object's position and rotation,
// moved by the scaled centre.
void PhysicsWorld::PlaceObject(ColliderSlot& s) {
  Quat r = s.tr->rotation();
  Vec3 p = s.tr->position() + r * (s.center * s.scale);
  btTransform t(Bt(r), Bt(p));
  // A turn by angle a moves a point at distance d from the centre by
  // 2 d sin(a / 2), and sin(a / 2) = sqrt(1 - cos(a / 2)^2).
  const float cosHalf = std::min(1.f, std::abs(glm::dot(r, s.placedRotation)));
  const btScalar moved = (t.getOrigin() - s.placedOrigin).length() +
                         2 * s.tag.reach * std::sqrt(1 - cosHalf * cosHalf);
  s.tag.travel += moved;
  s.tag.approach += moved;
  s.placedRotation = r;
  s.placedOrigin = t.getOrigin();
  if (btBroadphaseProxy* proxy = s.object->getBroadphaseHandle())
    SetTravel(proxy, s.tag.travel, s.tag.approach);
  s.object->setWorldTransform(t);
  s.object->setInterpolationWorldTransform(t);
  world_->Restale(s.object.get());
}

// Pose of a body's solid collider in the body's (unscaled) frame, composed
// from the local poses between the two, so that it stays exactly the same
// while they do not change.
btTransform PhysicsWorld::LocalPose(const ColliderSlot& s) const {
  const Transform* bodyTr = bodies_[s.body]->tr;
  Vec3 p(0);
  Quat r(1, 0, 0, 0);
  for (const Transform* t = s.tr; t && t != bodyTr; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    r = t->localRotation() * r;
  }
  p = bodyTr->lossyScale() * p;
  p += r * (s.center * s.scale);
  return btTransform(Bt(glm::normalize(r)), Bt(p));
}

bool PhysicsWorld::NeedsBulletBody(const BodySlot& b) const { return !b.solids.empty() || !b.rb->isKinematic; }

// ---- syncing -----------------------------------------------------------------------

void PhysicsWorld::Flush() {
  EnsureBullet();
  if (Layers::version() != layersVersion_) RefilterAll();
  if (!touched_.empty()) {
    auto list = std::move(touched_);
    touched_.clear();
    for (int i : list) {
      ColliderSlot& s = *colliders_[i];
      s.touched = false;
      if (s.collider) UpdateCollider(i, !s.built);
    }
  }
  RebuildDirtyBodies();
}

void PhysicsWorld::RebuildDirtyBodies() {
  if (!bodiesDirty_) return;
  bodiesDirty_ = false;
  for (size_t b = 0; b < bodies_.size(); ++b)
    if (bodies_[b]->rb && bodies_[b]->dirty) RebuildBody(static_cast<int>(b));
}

// Brings one collider in line with its component and object.
void PhysicsWorld::UpdateCollider(int i, bool checkPose) {
  ColliderSlot& s = *colliders_[i];
  Collider* c = s.collider;
  if (!s.built) {
    Build(i);
    return;
  }
  if (s.go->componentsVersion() != s.componentsVersion) {
    // A handler of trigger messages came or went: the pairs are found afresh.
    s.componentsVersion = s.go->componentsVersion();
    const bool hears = Hears(s.go);
    if (hears != s.tag.hears) {
      s.tag.hears = hears;
      if (s.object) Refilter(i);
    }
  }
  ChainKey::Change change = checkPose ? s.key.Compare(s.tr) : ChainKey::Same;
  if (change == ChainKey::Reparented) s.ownerDirty = true;
  bool rebuild = c->isTrigger != s.trigger;
  if (s.ownerDirty && FindOwner(c) != s.body) rebuild = true;
  s.ownerDirty = false;
  if (rebuild) {
    // A switch between trigger and solid starts the collider's contacts afresh.
    if (c->isTrigger != s.trigger) s.serial = nextSerial_++;
    Detach(i);
    Build(i);
    return;
  }
  if (std::clamp(s.go->layer, 0, Layers::kCount - 1) != s.layer) Refilter(i);
  Vec3 scale = change != ChainKey::Same ? s.tr->lossyScale() : s.scale;
  if (c->shapeChanged() || scale != s.scale) {
    if (!Reshape(i, scale)) {
      Detach(i);
      Build(i);
    }
    return;
  }
  if (change == ChainKey::Same && c->center == s.center) return;
  s.center = c->center;
  s.key.Take(s.tr);
  if (s.object) {
    PlaceObject(s);
    // A step recomputes every bounding box itself.
    if (!stepping_) world_->updateSingleAabb(s.object.get());
  } else if (s.shape && s.body >= 0) {
    btTransform local = LocalPose(s);
    BodySlot& b = *bodies_[s.body];
    if (local == s.local) return;
    s.local = local;
    // A body waiting for its rebuild takes the new pose then.
    if (b.dirty || !b.compound) return;
    auto at = std::find(b.solids.begin(), b.solids.end(), i);
    b.compound->updateChildTransform(static_cast<int>(at - b.solids.begin()), local);
    if (b.body && b.inWorld && !stepping_) world_->updateSingleAabb(b.body.get());
  }
}

void PhysicsWorld::MoveRequested(BodySlot& b) {
  Rigidbody* rb = b.rb;
  if (!rb->moveRequested_) return;
  rb->moveRequested_ = false;
  Vec3 from = b.tr->position();
  b.tr->setPosition(rb->moveTarget_);
  if (!b.body) return;
  btTransform t(Bt(b.tr->rotation()), Bt(rb->moveTarget_));
  b.body->setWorldTransform(t);
  if (!b.kinematic) {
    b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
  } else if (lastDt_ > 0) {
    b.preVelocity = (rb->moveTarget_ - from) / lastDt_;
  }
  b.key.Take(b.tr);
}

void PhysicsWorld::SyncBody(int bi, float dt, bool stepping) {
  BodySlot& b = *bodies_[bi];
  Rigidbody* rb = b.rb;
  if (rb->isKinematic != b.kinematic || NeedsBulletBody(b) != static_cast<bool>(b.body)) {
    RebuildBody(bi);
  } else if (b.body && (rb->mass != b.mass || rb->useGravity != b.gravity || rb->drag != b.drag ||
                        (!b.kinematic && dt != b.dampingStep))) {
    if (!rb->velocitySet_) rb->velocity_ = ToVec(b.body->getLinearVelocity());
    if (!rb->angularVelocitySet_) rb->angularVelocity_ = ToVec(b.body->getAngularVelocity());
    ConfigureBody(b, dt);
  }
  btRigidBody* body = b.body.get();
  if (!body) {
    if (stepping) rb->forces_.clear();
    return;
  }
  if (b.key.Compare(b.tr) != ChainKey::Same) {
    btTransform t(Bt(b.tr->rotation()), Bt(b.tr->position()));
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    body->activate(true);
    b.key.Take(b.tr);
    if (!stepping && b.inWorld) world_->updateSingleAabb(body);
  }
  if (!stepping) return;
  if (b.kinematic) {
    rb->forces_.clear();
    return;
  }
  if (rb->velocitySet_) body->setLinearVelocity(Bt(rb->velocity_));
  if (rb->angularVelocitySet_) body->setAngularVelocity(Bt(rb->angularVelocity_));
  if (rb->velocitySet_ || rb->angularVelocitySet_) body->activate(true);
  rb->velocitySet_ = rb->angularVelocitySet_ = false;
  float mass = rb->mass > 1e-7f ? rb->mass : 1e-7f;
  for (auto& f : rb->forces_) {
    Vec3 impulse = f.force;
    switch (f.mode) {
      case ForceMode::Force: impulse *= dt; break;
      case ForceMode::Acceleration: impulse *= mass * dt; break;
      case ForceMode::Impulse: break;
      case ForceMode::VelocityChange: impulse *= mass; break;
    }
    if (f.atPosition) body->applyImpulse(Bt(impulse), Bt(f.position) - body->getCenterOfMassPosition());
    else body->applyCentralImpulse(Bt(impulse));
    body->activate(true);
  }
  rb->forces_.clear();
  b.preVelocity = ToVec(body->getLinearVelocity());
}

void PhysicsWorld::Sync(float dt, bool stepping) {
  stepping_ = stepping;
  Flush();
  if (Physics::gravity() != gravity_) {
    gravity_ = Physics::gravity();
    world_->setGravity(Bt(gravity_));
  }
  // Moves asked for come first, so that the colliders follow them now.
  for (auto& b : bodies_)
    if (b->rb) {
      b->preVelocity = Vec3(0);
      if (stepping) MoveRequested(*b);
    }
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->collider) UpdateCollider(static_cast<int>(i), true);
  RebuildDirtyBodies();
  for (size_t b = 0; b < bodies_.size(); ++b)
    if (bodies_[b]->rb) SyncBody(static_cast<int>(b), dt, stepping);
  stepping_ = false;
}

void PhysicsWorld::SyncTransforms() { Sync(lastDt_ > 0 ? lastDt_ : Time::fixedDeltaTime(), false); }

// Dynamic bodies hand their new pose and velocity to their object; their
// triggers follow at once so that queries see them where the body is.
void PhysicsWorld::WriteBack() {
  for (auto& bp : bodies_) {
    BodySlot& b = *bp;
    if (!b.rb || !b.body || b.kinematic) continue;
    b.rb->velocity_ = ToVec(b.body->getLinearVelocity());
    b.rb->angularVelocity_ = ToVec(b.body->getAngularVelocity());
    if (!b.body->isActive()) continue;
    const btTransform& t = b.body->getWorldTransform();
    b.tr->setPosition(ToVec(t.getOrigin()));
    b.tr->setRotation(ToQuat(t.getRotation()));
    b.key.Take(b.tr);
    for (int i : b.members)
      if (colliders_[i]->object) UpdateCollider(i, true);
  }
}

void PhysicsWorld::Step(float dt) {
  lastDt_ = dt;
  overlaps_.clear();
  Sync(dt, true);
  ++stamp_;  // the pairs found in this step carry it
  apartBefore_.swap(apart_);
  apart_.clear();
  islandPairsReady_ = false;
  world_->stepSimulation(dt, 0);
  islandPairsReady_ = false;
  broadphase_->Tidy();
  ++steps_;
  WriteBack();
  FindContacts();
  Deliver();
}

}  // namespace engine
