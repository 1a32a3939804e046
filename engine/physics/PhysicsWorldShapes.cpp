// PhysicsWorld: making the Bullet shapes, objects and bodies of colliders and
// rigid bodies, parking and taking them apart.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

namespace engine {

using namespace physics_world;

namespace {

// Added to a collider's travel when its shape is made anew: more than any
// overlap is deep, so no earlier overlap is taken on trust after it.
constexpr double kFreshShapeTravel = 1e6;

// How far the points of a primitive lie from its centre, as far as turning it
// moves them: a capsule's segment, a box's corners; a sphere turns in place.
btScalar ReachOf(const btCollisionShape* shape) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: return 0;
    case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape*>(shape)->getHalfHeight();
    case BOX_SHAPE_PROXYTYPE: return static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin().length();
    default: return btScalar(kFreshShapeTravel);
  }
}

}  // namespace

// ---- building ----------------------------------------------------------------------

void PhysicsWorld::Build(int i) {
  ColliderSlot& s = *colliders_[i];
  Collider* c = s.collider;
  s.layer = std::clamp(s.go->layer, 0, Layers::kCount - 1);
  s.trigger = c->isTrigger;
  s.center = c->center;
  s.body = FindOwner(c);
  s.ownerDirty = false;
  s.key.Take(s.tr);
  s.scale = s.tr->lossyScale();
  s.shape = c->MakeShape(s.scale);
  s.built = true;
  if (s.body >= 0) bodies_[s.body]->members.push_back(i);
  if (!s.shape) return;
  s.shape->setUserIndex(i + 1);
  // A new shape: whatever was known of its overlaps holds no more.
  s.tag.travel += kFreshShapeTravel;
  s.tag.approach += kFreshShapeTravel;
  s.tag.reach = ReachOf(s.shape.get());
  s.tag.primitive = ShapeTests::IsPrimitive(s.shape.get());
  s.tag.serial = s.serial;
  s.tag.order = s.order;
  s.tag.layerBits = 1u << s.layer;
  s.tag.collideMask = Layers::table().collides[s.layer];
  s.tag.body = s.body;
  s.tag.trigger = s.trigger;
  s.tag.dynamic = false;
  s.componentsVersion = s.go->componentsVersion();
  s.tag.hears = Hears(s.go);
  if (!s.trigger && s.body >= 0) {
    BodySlot& b = *bodies_[s.body];
    s.local = LocalPose(s);
    auto at = std::upper_bound(b.solids.begin(), b.solids.end(), i,
                               [&](int x, int y) { return colliders_[x]->order < colliders_[y]->order; });
    b.solids.insert(at, i);
    b.dirty = true;
    bodiesDirty_ = true;
    return;
  }
  if (Unpark(i)) return;
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s.tag);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object->setCollisionFlags(flags);
  s.object->setActivationState(DISABLE_DEACTIVATION);
  s.placedOrigin = s.object->getWorldTransform().getOrigin();
  PlaceObject(s);
  MakeRoom();
  AddToWorld(s);
}

// Resizes an own-object primitive in place: the new shape goes into the same
// Bullet object, which keeps its place in the pair sweep and its pairs. A ring
// that grows every frame would otherwise leave and rejoin the sweep each time.
// False when the collider must be built anew instead.
bool PhysicsWorld::Reshape(int i, const Vec3& scale) {
  ColliderSlot& s = *colliders_[i];
  if (!s.object || !s.shape || !s.object->getBroadphaseHandle() || !ShapeTests::IsPrimitive(s.shape.get()))
    return false;
  std::unique_ptr<btCollisionShape> shape = s.collider->MakeShape(scale);
  if (!shape || shape->getShapeType() != s.shape->getShapeType()) return false;
  // A sphere that grows keeps every overlap it had, and one that shrinks by d
  // loses no more of any overlap than a move by d would; other shapes start
  // their overlaps afresh.
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    s.tag.travel += std::max(btScalar(0), static_cast<const btSphereShape*>(s.shape.get())->getRadius() -
                                              static_cast<const btSphereShape*>(shape.get())->getRadius());
  else
    s.tag.travel += kFreshShapeTravel;
  s.tag.approach += kFreshShapeTravel;
  shape->setUserIndex(i + 1);
  s.object->setCollisionShape(shape.get());
  s.shape = std::move(shape);
  s.scale = scale;
  s.tag.reach = ReachOf(s.shape.get());
  // Contact points and algorithms made for the old shape are dropped by the
  // next step's pass over the pairs.
  s.tag.reshapedFor = stamp_ + 1;
  s.center = s.collider->center;
  s.key.Take(s.tr);
  PlaceObject(s);
  broadphase_->Reshaped(s.object->getBroadphaseHandle());
  if (!stepping_) world_->updateSingleAabb(s.object.get());
  return true;
}

namespace {

bool SameShape(const btCollisionShape* a, const btCollisionShape* b) {
  if (a->getShapeType() != b->getShapeType() || a->getLocalScaling() != b->getLocalScaling()) return false;
  switch (a->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return static_cast<const btSphereShape*>(a)->getRadius() == static_cast<const btSphereShape*>(b)->getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* x = static_cast<const btCapsuleShape*>(a);
      auto* y = static_cast<const btCapsuleShape*>(b);
      return x->getRadius() == y->getRadius() && x->getHalfHeight() == y->getHalfHeight() &&
             x->getUpAxis() == y->getUpAxis();
    }
    case BOX_SHAPE_PROXYTYPE:
      return static_cast<const btBoxShape*>(a)->getHalfExtentsWithMargin() ==
             static_cast<const btBoxShape*>(b)->getHalfExtentsWithMargin();
    default: return false;
  }
}

}  // namespace

// A collider coming back takes up its parked object when nothing that the
// object was made from has changed; otherwise the parked one goes.
bool PhysicsWorld::Unpark(int i) {
  ColliderSlot& s = *colliders_[i];
  auto it = parked_.find(s.collider);
  if (it == parked_.end()) return false;
  Parked& p = it->second;
  if (!s.trigger || p.layer != s.layer || p.layersVersion != layersVersion_ || !SameShape(p.shape.get(), s.shape.get())) {
    DropParked(s.collider);
    return false;
  }
  s.shape = std::move(p.shape);
  s.shape->setUserIndex(i + 1);
  s.object = std::move(p.object);
  parked_.erase(it);
  s.object->setUserPointer(&s.tag);
  broadphase_->SetOwner(s.object->getBroadphaseHandle(), &s.tag);
  TakeKeys(s);
  s.placedOrigin = s.object->getWorldTransform().getOrigin();
  PlaceObject(s);
  world_->updateSingleAabb(s.object.get());
  return true;
}

void PhysicsWorld::DropParked(const Collider* c) {
  auto it = parked_.find(c);
  if (it == parked_.end()) return;
  if (world_ && it->second.object) world_->removeCollisionObject(it->second.object.get());
  parked_.erase(it);
}

void PhysicsWorld::Detach(int i, bool keep) {
  ColliderSlot& s = *colliders_[i];
  if (s.object && keep && s.trigger && world_ && s.object->getBroadphaseHandle()) {
    DropParked(s.collider);
    Parked& p = parked_[s.collider];
    p.tag = s.tag;
    p.tag.slot = -1;
    p.layer = s.layer;
    p.layersVersion = layersVersion_;
    p.object = std::move(s.object);
    p.shape = std::move(s.shape);
    p.object->setUserPointer(&p.tag);
    broadphase_->SetOwner(p.object->getBroadphaseHandle(), &p.tag);
    SetKeys(p.object->getBroadphaseHandle(), {0, 0, true, true}, 0);
  } else if (s.object) {
    if (world_) world_->removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (s.body >= 0 && s.body < static_cast<int>(bodies_.size()) && bodies_[s.body]->rb) {
    BodySlot& b = *bodies_[s.body];
    std::erase(b.members, i);
    if (std::find(b.solids.begin(), b.solids.end(), i) != b.solids.end()) {
      std::erase(b.solids, i);
      RebuildBody(s.body);  // now, so that Bullet lets go of the shape
    }
  }
  s.body = -1;
  s.built = false;
  s.shape.reset();
}

void PhysicsWorld::Refilter(int i) {
  ColliderSlot& s = *colliders_[i];
  s.layer = std::clamp(s.go->layer, 0, Layers::kCount - 1);
  s.tag.layerBits = 1u << s.layer;
  s.tag.collideMask = Layers::table().collides[s.layer];
  if (s.object) {
    world_->removeCollisionObject(s.object.get());
    AddToWorld(s);
  } else if (s.body >= 0 && s.shape) {
    bodies_[s.body]->dirty = true;
    bodiesDirty_ = true;
  }
}

// The proxy's filter group and mask are the layers (see LayerPairCache).
void PhysicsWorld::AddToWorld(ColliderSlot& s) {
  world_->addCollisionObject(s.object.get(), static_cast<int>(s.tag.layerBits), static_cast<int>(s.tag.collideMask));
  TakeKeys(s);
}

// What the near callback renews a primitive's trigger pairs by.
void PhysicsWorld::TakeKeys(ColliderSlot& s) {
  if (btBroadphaseProxy* proxy = s.object->getBroadphaseHandle())
    SetKeys(proxy, {s.tag.travel, s.tag.primitive ? s.tag.serial : 0u, true, false}, s.tag.approach);
}

void PhysicsWorld::SetKeys(const btBroadphaseProxy* proxy, const ProxyKeys& keys, double approach) {
  proxyKeys_[proxy->getUid()] = keys;
  approaches_[proxy->getUid()] = approach;
}

void PhysicsWorld::RefilterAll() {
  layersVersion_ = Layers::version();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->collider && colliders_[i]->built) Refilter(static_cast<int>(i));
}

// Makes the compound anew from the body's solid colliders and puts the body
// back into the world, configured from its fields.
void PhysicsWorld::RebuildBody(int bi) {
  BodySlot& b = *bodies_[bi];
  b.dirty = false;
  if (b.body && b.inWorld) world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  if (!NeedsBulletBody(b)) {
    b.body.reset();
    b.compound.reset();
    b.tag.layerBits = b.tag.collideMask = 0;
    return;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  b.tag.layerBits = b.tag.collideMask = 0;
  for (int i : b.solids) {
    ColliderSlot& s = *colliders_[i];
    compound->addChildShape(s.local, s.shape.get());
    b.tag.layerBits |= s.tag.layerBits;
    b.tag.collideMask |= s.tag.collideMask;
  }
  btCollisionShape* shape = b.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape_) : compound.get();
  btTransform pose(Bt(b.tr->rotation()), Bt(b.tr->position()));
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.tag);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.key.Take(b.tr);
  } else {
    b.body->setCollisionShape(shape);
  }
  b.compound = std::move(compound);
  ConfigureBody(b, lastDt_ > 0 ? lastDt_ : Time::fixedDeltaTime());
  MakeRoom();
  // The proxy's filter group and mask are the layers (see LayerPairCache).
  world_->addRigidBody(b.body.get(), static_cast<int>(b.tag.layerBits), static_cast<int>(b.tag.collideMask));
  if (btBroadphaseProxy* proxy = b.body->getBroadphaseHandle()) SetKeys(proxy, {}, 0);  // a body renews by none
  b.inWorld = true;
}

void PhysicsWorld::ConfigureBody(BodySlot& b, float dt) {
  Rigidbody* rb = b.rb;
  btRigidBody* body = b.body.get();
  b.kinematic = rb->isKinematic;
  b.mass = rb->mass;
  b.gravity = rb->useGravity;
  b.drag = rb->drag;
  b.dampingStep = dt;
  b.tag.dynamic = !b.kinematic;
  if (!body) return;
  if (b.kinematic) {
    // Mass 0 marks a body static; a kinematic one must not be, or Bullet
    // would not work out the velocity of its moves.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags((body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    float mass = rb->mass > 1e-7f ? rb->mass : 1e-7f;
    if (!(rb->mass > 0) && !b.warnedMass)
      Log::Error("Rigidbody on '" + b.go->name + "': mass must be above 0 (is " + FormatNumber(rb->mass) +
                 "); using 1e-7");
    b.warnedMass = !(rb->mass > 0);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (!b.solids.empty()) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setCollisionFlags(body->getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    if (rb->useGravity) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(Bt(gravity_));
    } else {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    // Bullet scales the velocity by (1 - damping)^dt each step.
    float d = std::max(0.f, rb->drag);
    float damping = dt > 0 ? 1 - std::pow(1 + d * dt, -1 / dt) : 0;
    body->setDamping(std::clamp(damping, 0.f, 1.f), 0);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setLinearVelocity(Bt(rb->velocity_));
    body->setAngularVelocity(Bt(rb->angularVelocity_));
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
  }
}

}  // namespace engine
