#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// A solid pair counts as touching from this separation on; once touching it
// stays so while Bullet keeps any contact point for it. Triggers need overlap.
constexpr btScalar kSolidTouch = btScalar(0.01);

// The broadphase's grid covers this far from the origin in each axis (as far
// as a query ray reaches); objects beyond it still collide, only less cheaply.
constexpr btScalar kWorldExtent = btScalar(100000);
constexpr unsigned kFirstBroadphaseRoom = 4096;

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

const PhysicsWorld::Tag* TagOf(const btCollisionObject* o) {
  return static_cast<const PhysicsWorld::Tag*>(o->getUserPointer());
}

// Whether any component of the object (enabled or not) handles trigger messages.
bool Hears(const GameObject* go) {
  for (auto& c : go->components())
    if (c->type().hasTriggerCalls) return true;
  return false;
}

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

btScalar Nearest(const btPersistentManifold* m, int first, int count) {
  btScalar nearest = BT_LARGE_FLOAT;
  for (int p = first; p < first + count; ++p) nearest = std::min(nearest, m->getContactPoint(p).getDistance());
  return nearest;
}

// The world whose compound shapes the child filter below is asked about.
PhysicsWorld* filterWorld = nullptr;

// The dispatcher of one world, which its near callback finds it by.
struct WorldDispatcher : btCollisionDispatcher {
  WorldDispatcher(btCollisionConfiguration* config, PhysicsWorld* w) : btCollisionDispatcher(config), world(w) {}
  PhysicsWorld* world;
};

}  // namespace

// Which pairs of Bullet objects may touch at all: a rigid body on at least
// one side, not two colliders of one body, layers that collide, for two
// solids a dynamic body on one side, and for a trigger pair an object on one
// side with a component that handles trigger messages (a body's compound
// always counts as one).
struct PhysicsFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->slot < 0 || b->slot < 0) return false;  // a parked object pairs with nothing
    if (a->body < 0 && b->body < 0) return false;
    if (a->body == b->body) return false;
    if (!(a->collideMask & b->layerBits) || !(b->collideMask & a->layerBits)) return false;
    if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
    // A trigger pair that neither object has a component to hear of.
    if ((a->trigger || b->trigger) && !a->hears && !b->hears) return false;
    return true;
  }

  // Child shapes of compounds carry their collider slot + 1 as user index;
  // two colliders whose layers do not collide skip each other inside a body.
  static bool ChildPair(const btCollisionShape* s0, const btCollisionShape* s1) {
    if (!filterWorld) return true;
    int i0 = s0->getUserIndex() - 1, i1 = s1->getUserIndex() - 1;
    auto& cs = filterWorld->colliders_;
    if (i0 < 0 || i1 < 0 || i0 >= static_cast<int>(cs.size()) || i1 >= static_cast<int>(cs.size())) return true;
    return Layers::Collide(cs[i0]->layer, cs[i1]->layer);
  }
};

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

// ---- set-up ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
  for (auto& s : colliders_)
    if (s->collider) s->collider->slot_ = -1;
  for (auto& b : bodies_)
    if (b->rb) b->rb->slot_ = -1;
  DestroyBullet();
}

void PhysicsWorld::EnsureBullet() {
  if (world_) return;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<WorldDispatcher>(config_.get(), this);
  dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
  filter_ = std::make_unique<PhysicsFilter>();
  broadphaseRoom_ = kFirstBroadphaseRoom;
  broadphase_ = MakeBroadphase(broadphaseRoom_);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  gravity_ = Physics::gravity();
  world_->setGravity(Bt(gravity_));
  layersVersion_ = Layers::version();
  filterWorld = this;
  gCompoundChildShapePairCallback = &PhysicsFilter::ChildPair;
  gCompoundCompoundChildShapePairCallback = &PhysicsFilter::ChildPair;
}

std::unique_ptr<LayerBroadphase> PhysicsWorld::MakeBroadphase(unsigned room) const {
  auto broadphase = std::make_unique<LayerBroadphase>(kWorldExtent, room, [](const void* client) -> uint32_t {
    const Tag* tag = TagOf(static_cast<const btCollisionObject*>(client));
    return tag ? tag->layerBits : 0;
  });
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  return broadphase;
}

// The broadphase holds a fixed number of proxies; before it fills up, every
// object moves to one four times as large (their pairs start afresh there,
// and the next step finds the same contacts again).
void PhysicsWorld::MakeRoom() {
  const unsigned objects = static_cast<unsigned>(world_->getNumCollisionObjects());
  if (objects + 2 <= broadphaseRoom_) return;
  broadphaseRoom_ *= 4;
  std::unique_ptr<LayerBroadphase> next = MakeBroadphase(broadphaseRoom_);
  btCollisionObjectArray& all = world_->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    btCollisionObject* o = all[i];
    btBroadphaseProxy* old = o->getBroadphaseHandle();
    if (!old) continue;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    btBroadphaseProxy* proxy = next->createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                 old->m_collisionFilterGroup, old->m_collisionFilterMask,
                                                 dispatcher_.get());
    broadphase_->destroyProxy(old, dispatcher_.get());
    o->setBroadphaseHandle(proxy);
  }
  world_->setBroadphase(next.get());
  broadphase_ = std::move(next);
}

void PhysicsWorld::DestroyBullet() {
  if (!world_) return;
  for (auto& b : bodies_)
    if (b->body && b->inWorld) {
      world_->removeRigidBody(b->body.get());
      b->inWorld = false;
    }
  for (auto& s : colliders_)
    if (s->object) world_->removeCollisionObject(s->object.get());
  for (auto& [collider, p] : parked_)
    if (p.object) world_->removeCollisionObject(p.object.get());
  parked_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
  filter_.reset();
  if (filterWorld == this) {
    filterWorld = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

// ---- registration ----------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->slot_ >= 0) return;
  int i;
  if (!freeColliders_.empty()) {
    i = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    i = static_cast<int>(colliders_.size());
    colliders_.push_back(std::make_unique<ColliderSlot>());
  }
  ColliderSlot& s = *colliders_[i];
  s = ColliderSlot();
  s.collider = c;
  s.go = c->gameObject();
  s.tr = s.go->transform();
  s.serial = nextSerial_++;
  s.order = c->creationOrder();
  s.tag.slot = i;
  c->slot_ = i;
  s.touched = true;
  touched_.push_back(i);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool dying) {
  int i = c->slot_;
  if (i < 0 || i >= static_cast<int>(colliders_.size()) || colliders_[i]->collider != c) return;
  Detach(i, !dying);
  ColliderSlot& s = *colliders_[i];
  s.collider = nullptr;
  s.serial = 0;
  s.shape.reset();
  c->slot_ = -1;
  freeColliders_.push_back(i);
}

void PhysicsWorld::Touch(Collider* c) {
  int i = c->slot_;
  if (i < 0 || colliders_[i]->touched) return;
  colliders_[i]->touched = true;
  touched_.push_back(i);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->slot_ >= 0) return;
  int b;
  if (!freeBodies_.empty()) {
    b = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    b = static_cast<int>(bodies_.size());
    bodies_.push_back(std::make_unique<BodySlot>());
  }
  BodySlot& s = *bodies_[b];
  s = BodySlot();  // dirty until its first rebuild
  bodiesDirty_ = true;
  s.rb = rb;
  s.go = rb->gameObject();
  s.tr = s.go->transform();
  s.serial = nextSerial_++;
  s.tag.isBody = true;
  s.tag.slot = b;
  s.tag.body = b;
  rb->slot_ = b;
  rb->velocitySet_ = rb->angularVelocitySet_ = true;
  // Colliders below it may now belong to it.
  for (Collider* c : s.go->GetComponentsInChildren<Collider>())
    if (c->slot_ >= 0) {
      colliders_[c->slot_]->ownerDirty = true;
      Touch(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  int b = rb->slot_;
  if (b < 0 || b >= static_cast<int>(bodies_.size()) || bodies_[b]->rb != rb) return;
  BodySlot& s = *bodies_[b];
  if (s.body && s.inWorld) world_->removeRigidBody(s.body.get());
  s.inWorld = false;
  s.body.reset();
  s.compound.reset();
  s.solids.clear();
  ForgetBodyMembers(b);
  s.rb = nullptr;
  s.serial = 0;
  rb->slot_ = -1;
  rb->forces_.clear();
  rb->moveRequested_ = false;
  freeBodies_.push_back(b);
}

// The colliders of a body that goes away wait, shapeless, for their next
// owner (another body up the tree, or none).
void PhysicsWorld::ForgetBodyMembers(int b) {
  BodySlot& s = *bodies_[b];
  auto members = s.members;
  for (int i : members) {
    ColliderSlot& c = *colliders_[i];
    if (!c.collider) continue;
    Detach(i);
    c.ownerDirty = true;
    Touch(c.collider);
  }
  s.members.clear();
  s.solids.clear();
}

Rigidbody* PhysicsWorld::BodyOf(const Collider* c) const {
  int i = c->slot_;
  if (i < 0) return nullptr;
  const ColliderSlot& s = *colliders_[i];
  if (!s.built || s.ownerDirty) {
    int b = FindOwner(c);
    return b >= 0 ? bodies_[b]->rb : nullptr;
  }
  return s.body >= 0 ? bodies_[s.body]->rb : nullptr;
}

int PhysicsWorld::FindOwner(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ >= 0) return rb->slot_;
  return -1;
}

bool PhysicsWorld::Live(int slot, uint32_t serial) const {
  return slot >= 0 && slot < static_cast<int>(colliders_.size()) && colliders_[slot]->serial == serial &&
         colliders_[slot]->collider;
}

bool PhysicsWorld::Usable(int slot, uint32_t serial) const {
  if (!Live(slot, serial)) return false;
  const Collider* c = colliders_[slot]->collider;
  return c->alive() && c->enabled() && c->gameObject()->activeInHierarchy();
}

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
  PlaceObject(s);
  MakeRoom();
  world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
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

// World pose of an own-object collider: the object's position and rotation,
// moved by the scaled centre.
void PhysicsWorld::PlaceObject(ColliderSlot& s) {
  Quat r = s.tr->rotation();
  Vec3 p = s.tr->position() + r * (s.center * s.scale);
  btTransform t(Bt(r), Bt(p));
  // A turn by angle a moves a point at distance d from the centre by
  // 2 d sin(a / 2), and sin(a / 2) = sqrt(1 - cos(a / 2)^2).
  const float cosHalf = std::min(1.f, std::abs(glm::dot(r, s.placedRotation)));
  s.tag.travel += (t.getOrigin() - s.object->getWorldTransform().getOrigin()).length() +
                  2 * s.tag.reach * std::sqrt(1 - cosHalf * cosHalf);
  s.placedRotation = r;
  s.object->setWorldTransform(t);
  s.object->setInterpolationWorldTransform(t);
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

void PhysicsWorld::Refilter(int i) {
  ColliderSlot& s = *colliders_[i];
  s.layer = std::clamp(s.go->layer, 0, Layers::kCount - 1);
  s.tag.layerBits = 1u << s.layer;
  s.tag.collideMask = Layers::table().collides[s.layer];
  if (s.object) {
    world_->removeCollisionObject(s.object.get());
    world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else if (s.body >= 0 && s.shape) {
    bodies_[s.body]->dirty = true;
    bodiesDirty_ = true;
  }
}

void PhysicsWorld::RefilterAll() {
  layersVersion_ = Layers::version();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->collider && colliders_[i]->built) Refilter(static_cast<int>(i));
}

bool PhysicsWorld::NeedsBulletBody(const BodySlot& b) const { return !b.solids.empty() || !b.rb->isKinematic; }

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
  world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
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
    Detach(i);
    Build(i);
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
  world_->stepSimulation(dt, 0);
  broadphase_->Tidy();
  ++steps_;
  WriteBack();
  FindContacts();
  Deliver();
}

// ---- contacts ----------------------------------------------------------------------

// A trigger pair of two primitives on objects of their own needs only to know
// whether they overlap: that is tested exactly here, with no contact points
// kept. Every other pair goes through Bullet's algorithms and manifolds.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
  // The tags come from the broadphase, so that a pair renewed below never
  // touches the two Bullet objects.
  PhysicsWorld& w = *static_cast<WorldDispatcher&>(dispatcher).world;
  const Tag* t0 = static_cast<const Tag*>(w.broadphase_->OwnerOf(pair.m_pProxy0));
  const Tag* t1 = static_cast<const Tag*>(w.broadphase_->OwnerOf(pair.m_pProxy1));
  if (!t0 || !t1 || t0->slot < 0 || t1->slot < 0) {  // a pair met before one side was parked
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  if (t0->isBody || t1->isBody || !(t0->trigger || t1->trigger) || !t0->primitive || !t1->primitive) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  // Bullet's needsCollision is always true here: own objects never sleep and
  // never ignore each other.
  // Most trigger overlaps go on from the last step: their record only needs
  // this step's stamp, and while the two have not moved further than the
  // overlap was deep they need no test either. New overlaps go to Consider.
  Pair* known = w.KnownTriggerPair(*t0, *t1, pair);
  const double travel = t0->travel + t1->travel;
  if (known && travel - known->travelAt < known->slack) {
    known->stamp = w.stamp_;
    return;
  }
  auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btScalar depth = 0;
  if (!ShapeTests::Overlap(o0->getCollisionShape(), o0->getWorldTransform(), o1->getCollisionShape(),
                           o1->getWorldTransform(), &depth))
    return;
  if (!known) {
    w.overlaps_.push_back({t0->slot, t1->slot, &pair});
    return;
  }
  known->stamp = w.stamp_;
  known->slack = depth;
  known->travelAt = travel;
}

// The record of a trigger pair that the broadphase pair points at, when it is
// still the record of these two colliders.
// Own objects are on one layer each, and they leave the world with their
// collider, so the tags tell all that Consider would ask of the two slots.
PhysicsWorld::Pair* PhysicsWorld::KnownTriggerPair(const Tag& a, const Tag& b, const btBroadphasePair& pair) {
  if (pair.m_internalTmpValue <= 0 || a.slot < 0 || b.slot < 0 || a.slot == b.slot) return nullptr;
  const size_t at = static_cast<size_t>(pair.m_internalTmpValue - 1);
  if (at >= pairs_.size() || !(a.collideMask & b.layerBits)) return nullptr;
  Pair& pr = pairs_[at];
  const bool same = a.order < b.order ? pr.serialA == a.serial && pr.serialB == b.serial
                                      : pr.serialA == b.serial && pr.serialB == a.serial;
  return same && pr.trigger ? &pr : nullptr;
}

void PhysicsWorld::FindContacts() {
  events_.clear();
  int n = dispatcher_->getNumManifolds();
  for (int m = 0; m < n; ++m) {
    const btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
    int points = man->getNumContacts();
    if (points == 0) continue;
    const Tag* ta = TagOf(man->getBody0());
    const Tag* tb = TagOf(man->getBody1());
    if (!ta || !tb) continue;
    if (!ta->isBody && !tb->isBody) {
      Consider(ta->slot, tb->slot, Nearest(man, 0, points), man, 0, points);
      continue;
    }
    // A body's compound: each point says which of its colliders it is on.
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = man->getContactPoint(p);
      auto slotOf = [&](const Tag* t, int index) {
        if (!t->isBody) return t->slot;
        const auto& solids = bodies_[t->slot]->solids;
        return index >= 0 && index < static_cast<int>(solids.size()) ? solids[index] : -1;
      };
      Consider(slotOf(ta, pt.m_index0), slotOf(tb, pt.m_index1), pt.getDistance(), man, p, 1);
    }
  }
  for (const Overlap& o : overlaps_) Consider(o.a, o.b, 0, nullptr, 0, 0, o.pair);
  for (size_t i = 0; i < pairs_.size();) {
    Pair& pr = pairs_[i];
    if (pr.stamp == stamp_) {
      pr.event = -1;
      ++i;
      continue;
    }
    if (pr.trigger && Live(pr.a, pr.serialA) && Live(pr.b, pr.serialB))
      events_.push_back({Event::TriggerExit, pr.a, pr.b, pr.serialA, pr.serialB, colliders_[pr.a]->order,
                         colliders_[pr.b]->order, {}});
    ForgetPair(i);
  }
  std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
    bool xExit = x.kind == Event::TriggerExit, yExit = y.kind == Event::TriggerExit;
    if (xExit != yExit) return xExit;
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    return x.orderB < y.orderB;
  });
}

// Drops record i; the last record takes its place.
void PhysicsWorld::ForgetPair(size_t i) {
  auto key = [](const Pair& p) { return (static_cast<uint64_t>(p.serialA) << 32) | p.serialB; };
  pairIndex_.erase(key(pairs_[i]));
  if (i + 1 < pairs_.size()) {
    pairs_[i] = pairs_.back();
    *pairIndex_.find(key(pairs_[i])) = static_cast<uint32_t>(i);
  }
  pairs_.pop_back();
}

// `nearest` is the pair's least separation; `m` and its points from `first`
// give the contact points of a solid pair.
void PhysicsWorld::Consider(int sa, int sb, btScalar nearest, const btPersistentManifold* m, int first, int count,
                            btBroadphasePair* broadphasePair) {
  if (sa < 0 || sb < 0 || sa == sb) return;
  const ColliderSlot* A = colliders_[sa].get();
  const ColliderSlot* B = colliders_[sb].get();
  if (!A->collider || !B->collider) return;
  if (!((A->tag.collideMask >> B->layer) & 1u)) return;
  bool flip = A->order > B->order;
  if (flip) {
    std::swap(A, B);
    std::swap(sa, sb);
  }
  bool trigger = A->trigger || B->trigger;
  uint64_t key = (static_cast<uint64_t>(A->serial) << 32) | B->serial;
  // The broadphase pair remembers where the record was; a record that moved
  // since is found by its serials.
  Pair* pr = nullptr;
  if (broadphasePair && broadphasePair->m_internalTmpValue > 0) {
    const size_t at = static_cast<size_t>(broadphasePair->m_internalTmpValue - 1);
    if (at < pairs_.size() && pairs_[at].serialA == A->serial && pairs_[at].serialB == B->serial) pr = &pairs_[at];
  }
  if (!pr)
    if (uint32_t* at = pairIndex_.find(key)) {
      pr = &pairs_[*at];
      if (broadphasePair) broadphasePair->m_internalTmpValue = static_cast<int>(*at) + 1;
    }
  if (pr) {
    if (!trigger || nearest <= 0) pr->stamp = stamp_;
  } else {
    if (nearest > (trigger ? btScalar(0) : kSolidTouch)) return;
    pairIndex_.insert(key) = static_cast<uint32_t>(pairs_.size());
    if (broadphasePair) broadphasePair->m_internalTmpValue = static_cast<int>(pairs_.size()) + 1;
    pr = &pairs_.emplace_back();
    pr->stamp = stamp_;
    pr->a = sa;
    pr->b = sb;
    pr->serialA = A->serial;
    pr->serialB = B->serial;
    pr->trigger = trigger;
    pr->event = static_cast<int>(events_.size());
    events_.push_back({trigger ? Event::TriggerEnter : Event::CollisionEnter, sa, sb, A->serial, B->serial,
                       A->order, B->order, {}});
  }
  if (trigger || pr->event < 0 || pr->stamp != stamp_) return;
  // Bullet's normal points from body 1 to body 0; A sees it from B towards itself.
  for (int p = first; p < first + count; ++p) {
    const btManifoldPoint& pt = m->getContactPoint(p);
    btVector3 normal = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
    Vec3 at = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
    events_[pr->event].points.push_back({at, ToVec(normal), pt.getDistance()});
  }
}

// Each side hears of the other on its own object; a side that stopped being
// active or enabled meanwhile (by an earlier callback) hears nothing and is
// not spoken of.
void PhysicsWorld::Deliver() {
  if (events_.empty()) return;
  World& world = World::instance();
  auto events = std::move(events_);
  events_.clear();
  for (Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      if (!Usable(e.a, e.serialA) || !Usable(e.b, e.serialB)) break;
      int self = side == 0 ? e.a : e.b, other = side == 0 ? e.b : e.a;
      Collider* me = colliders_[self]->collider;
      Collider* them = colliders_[other]->collider;
      switch (e.kind) {
        case Event::TriggerEnter:
          world.ForEachEnabled(me->gameObject(), "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(*them); });
          break;
        case Event::TriggerExit:
          world.ForEachEnabled(me->gameObject(), "OnTriggerExit", [&](Component* c) { c->OnTriggerExit(*them); });
          break;
        case Event::CollisionEnter: {
          Collision col;
          col.collider = them;
          int bodyMe = colliders_[self]->body, bodyThem = colliders_[other]->body;
          col.rigidbody = bodyThem >= 0 ? bodies_[bodyThem]->rb : nullptr;
          Vec3 vMe = bodyMe >= 0 ? bodies_[bodyMe]->preVelocity : Vec3(0);
          Vec3 vThem = bodyThem >= 0 ? bodies_[bodyThem]->preVelocity : Vec3(0);
          col.relativeVelocity = vThem - vMe;
          col.contacts = e.points;
          if (side == 1)
            for (auto& p : col.contacts) p.normal = -p.normal;
          world.ForEachEnabled(me->gameObject(), "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(col); });
          break;
        }
      }
    }
  }
}

void PhysicsWorld::SceneUnloaded() {
  events_.clear();
  for (size_t i = 0; i < pairs_.size();)
    if (Live(pairs_[i].a, pairs_[i].serialA) && Live(pairs_[i].b, pairs_[i].serialB)) ++i;
    else ForgetPair(i);
  bool any = false;
  for (auto& s : colliders_) any = any || s->collider;
  for (auto& b : bodies_) any = any || b->rb;
  if (!any) {
    DestroyBullet();
    colliders_.clear();
    freeColliders_.clear();
    bodies_.clear();
    freeBodies_.clear();
    touched_.clear();
    pairs_.clear();
    pairIndex_.clear();
  }
}

// ---- queries -------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderSlot& s, uint32_t mask, bool triggers) const {
  if (!s.collider || !s.shape || !((mask >> s.layer) & 1u)) return false;
  if (s.trigger && !triggers) return false;
  return s.collider->enabled() && s.go->activeInHierarchy();
}

// The colliders in one Bullet object, with their world poses.
void PhysicsWorld::Candidates(btCollisionObject* object, std::vector<Candidate>& out) const {
  const Tag* tag = TagOf(object);
  if (!tag || tag->slot < 0) return;
  if (!tag->isBody) {
    out.push_back({tag->slot, object, object->getWorldTransform()});
    return;
  }
  const BodySlot& b = *bodies_[tag->slot];
  for (int i : b.solids) out.push_back({i, object, object->getWorldTransform() * colliders_[i]->local});
}

RaycastHit PhysicsWorld::MakeHit(int slot, const Vec3& point, const Vec3& normal, float distance) const {
  const ColliderSlot& s = *colliders_[slot];
  RaycastHit h;
  h.collider = s.collider;
  h.rigidbody = s.body >= 0 ? bodies_[s.body]->rb : nullptr;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

// Tests the colliders of each object the broadphase finds along the ray and
// keeps every hit.
struct RayGather {
  struct Hit {
    int slot;
    btScalar t;
    btVector3 normal;
  };
  const PhysicsWorld* w;
  btVector3 from, dir;
  btScalar length;
  uint32_t mask;
  bool triggers;
  std::vector<Hit> hits;

  void Visit(btCollisionObject* object) {
    const PhysicsWorld::Tag* tag = TagOf(object);
    if (!tag || tag->slot < 0) return;
    if (!tag->isBody) {
      Test(tag->slot, object, object->getWorldTransform());
      return;
    }
    for (int i : w->bodies_[tag->slot]->solids) Test(i, object, object->getWorldTransform() * w->colliders_[i]->local);
  }

  // The slot's own fields first, then the shape, and the component's state
  // last: a ray through a crowd passes many colliders it starts inside.
  void Test(int slot, btCollisionObject* object, const btTransform& pose) {
    const PhysicsWorld::ColliderSlot& s = *w->colliders_[slot];
    if (!s.collider || !s.shape || !((mask >> s.layer) & 1u) || (s.trigger && !triggers)) return;
    btScalar t;
    btVector3 n;
    if (ShapeTests::IsPrimitive(s.shape.get())) {
      if (ShapeTests::Contains(s.shape.get(), pose, from)) return;
      if (ShapeTests::Ray(s.shape.get(), pose, from, dir, length, t, n) && w->Accepts(s, mask, triggers))
        hits.push_back({slot, t, n});
      return;
    }
    if (!w->Accepts(s, mask, triggers)) return;
    btVector3 to = from + dir * length;
    btCollisionWorld::ClosestRayResultCallback one(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), object, s.shape.get(), pose, one);
    if (one.hasHit()) {
      n = one.m_hitNormalWorld;
      if (n.dot(dir) > 0) n = -n;
      hits.push_back({slot, one.m_closestHitFraction * length, n});
    }
  }
};

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float length, uint32_t mask, bool triggers,
                           RaycastHit* nearest, std::vector<RaycastHit>* all) {
  Flush();
  RayGather g;
  g.w = this;
  g.from = Bt(origin);
  g.dir = Bt(direction);
  g.length = length;
  g.mask = mask;
  g.triggers = triggers;
  broadphase_->RayTest(g.from, g.from + g.dir * length, mask,
                       [&](void* object) { g.Visit(static_cast<btCollisionObject*>(object)); });
  if (g.hits.empty()) return false;
  std::sort(g.hits.begin(), g.hits.end(), [&](const RayGather::Hit& x, const RayGather::Hit& y) {
    if (x.t != y.t) return x.t < y.t;
    return colliders_[x.slot]->order < colliders_[y.slot]->order;
  });
  auto make = [&](const RayGather::Hit& h) {
    return MakeHit(h.slot, origin + direction * h.t, ToVec(h.normal.normalized()), h.t);
  };
  if (nearest) *nearest = make(g.hits.front());
  if (all) {
    all->clear();
    std::vector<int> seen;
    for (auto& h : g.hits) {
      if (std::find(seen.begin(), seen.end(), h.slot) != seen.end()) continue;
      seen.push_back(h.slot);
      all->push_back(make(h));
    }
  }
  return true;
}

struct SweepGather : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld* w;
  const btConvexShape* sphere;
  btTransform from, to;
  btVector3 dir;
  uint32_t mask;
  bool triggers;
  const std::vector<int>* skip;
  mutable std::vector<PhysicsWorld::Candidate> candidates;
  mutable int slot = -1;
  mutable btScalar fraction = 2;
  mutable btVector3 point, normal;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    candidates.clear();
    w->Candidates(static_cast<btCollisionObject*>(proxy->m_clientObject), candidates);
    for (auto& c : candidates) {
      const PhysicsWorld::ColliderSlot& s = *w->colliders_[c.slot];
      if (!w->Accepts(s, mask, triggers)) continue;
      if (std::find(skip->begin(), skip->end(), c.slot) != skip->end()) continue;
      btCollisionWorld::ClosestConvexResultCallback one(from.getOrigin(), to.getOrigin());
      btCollisionWorld::objectQuerySingle(sphere, from, to, c.object, s.shape.get(), c.pose, one, 0);
      if (!one.hasHit()) continue;
      btScalar f = one.m_closestHitFraction;
      if (f < fraction || (f == fraction && slot >= 0 && s.order < w->colliders_[slot]->order)) {
        fraction = f;
        slot = c.slot;
        point = one.m_hitPointWorld;
        normal = one.m_hitNormalWorld.dot(dir) > 0 ? -one.m_hitNormalWorld : one.m_hitNormalWorld;
      }
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
};

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float length, uint32_t mask,
                              bool triggers, RaycastHit& hit) {
  if (radius <= 0) return Raycast(origin, direction, length, mask, triggers, &hit, nullptr);
  std::vector<int> touching = OverlapSlots(origin, radius, mask, triggers);
  btSphereShape sphere(radius);
  SweepGather g;
  g.w = this;
  g.sphere = &sphere;
  g.from = btTransform(btQuaternion::getIdentity(), Bt(origin));
  g.to = btTransform(btQuaternion::getIdentity(), Bt(origin + direction * length));
  g.dir = Bt(direction);
  g.mask = mask;
  g.triggers = triggers;
  g.skip = &touching;
  world_->convexSweepTest(&sphere, g.from, g.to, g, 0);
  if (g.slot < 0) return false;
  hit = MakeHit(g.slot, ToVec(g.point), ToVec(g.normal.normalized()), g.fraction * length);
  return true;
}

std::vector<int> PhysicsWorld::OverlapSlots(const Vec3& center, float radius, uint32_t mask, bool triggers) {
  Flush();
  std::vector<btCollisionObject*> objects;
  btVector3 c = Bt(center), r(radius, radius, radius);
  broadphase_->AabbTest(c - r, c + r, mask,
                        [&](void* object) { objects.push_back(static_cast<btCollisionObject*>(object)); });
  std::vector<int> out;
  std::vector<Candidate> candidates;
  btSphereShape probeShape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
  for (btCollisionObject* o : objects) {
    candidates.clear();
    Candidates(o, candidates);
    for (auto& cand : candidates) {
      const ColliderSlot& s = *colliders_[cand.slot];
      if (!Accepts(s, mask, triggers)) continue;
      if (ShapeTests::IsPrimitive(s.shape.get())) {
        if (ShapeTests::TouchesSphere(s.shape.get(), cand.pose, c, radius)) out.push_back(cand.slot);
        continue;
      }
      // Triangle meshes: ask Bullet, with the mesh alone at its pose.
      struct Touch : btCollisionWorld::ContactResultCallback {
        bool touched = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
          if (cp.getDistance() <= 0) touched = true;
          return 0;
        }
      } touch;
      btCollisionObject alone;
      alone.setCollisionShape(s.shape.get());
      alone.setWorldTransform(cand.pose);
      world_->contactPairTest(&probe, &alone, touch);
      if (touch.touched) out.push_back(cand.slot);
    }
  }
  std::sort(out.begin(), out.end(), [&](int x, int y) { return colliders_[x]->order < colliders_[y]->order; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask, bool triggers) {
  std::vector<Collider*> out;
  for (int i : OverlapSlots(center, radius, mask, triggers)) out.push_back(colliders_[i]->collider);
  return out;
}

}  // namespace engine
