// The physics world's set-up and the registration of colliders and bodies;
// the other jobs are in PhysicsWorldShapes.cpp, PhysicsWorldSync.cpp,
// PhysicsWorldContacts.cpp and PhysicsWorldQueries.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <cassert>
#include <new>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_world;

namespace {

// The broadphase's grid covers this far from the origin in each axis (as far
// as a query ray reaches); objects beyond it still collide, only less cheaply.
constexpr btScalar kWorldExtent = btScalar(100000);
constexpr unsigned kFirstBroadphaseRoom = 4096;

// The world whose compound shapes the child filter below is asked about.
PhysicsWorld* filterWorld = nullptr;

}  // namespace

// Which pairs of Bullet objects may touch at all: a rigid body on at least
// one side, not two colliders of one body, layers that collide, for two
// solids a dynamic body on one side, and for a trigger pair an object on one
// side with a component that handles trigger messages (a body's compound
// always counts as one).
struct PhysicsFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // The proxies carry the layers (see LayerPairCache).
    if (!LayerPairCache::Meet(p0, p1)) return false;
    auto* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->slot < 0 || b->slot < 0) return false;  // a parked object pairs with nothing
    if (a->body < 0 && b->body < 0) return false;
    if (a->body == b->body) return false;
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

// The world's dispatcher, whose pass over the pairs is the world's own (see
// DispatchPairs).
struct PairDispatcher : WorldDispatcher {
  using WorldDispatcher::WorldDispatcher;
  void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override {
    if (info.m_deterministicOverlappingPairs) {
      WorldDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
      return;
    }
    world->DispatchPairs(cache->getOverlappingPairArray(), *this, info);
  }
};

// Bullet's simulation islands, made alike, with the unions of a step found
// among the pairs of two bodies alone, which the world's pass over the pairs
// noted: a collider's own object is a static one, which never merges islands,
// and a crowd's pairs are nearly all of own objects.
#ifndef STATIC_SIMULATION_ISLAND_OPTIMIZATION
#error "the islands below are made as Bullet makes them with its static island optimisation"
#endif
struct PairIslands : btSimulationIslandManager {
  explicit PairIslands(PhysicsWorld* w) : world(w) {}
  void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
    if (!world->islandPairsReady_) {
      btSimulationIslandManager::updateActivationState(collisionWorld, dispatcher);
      return;
    }
    world->islandPairsReady_ = false;
    btCollisionObjectArray& objects = collisionWorld->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    const btBroadphasePair* pairs = collisionWorld->getPairCache()->getOverlappingPairArrayPtr();
    for (int i : world->islandPairs_) {
      auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      if (o0 && o0->mergesSimulationIslands() && o1 && o1->mergesSimulationIslands())
        getUnionFind().unite(o0->getIslandTag(), o1->getIslandTag());
    }
#ifndef NDEBUG
    // Bullet's own pass over every pair makes the same unions.
    std::vector<btElement> ours(static_cast<size_t>(getUnionFind().getNumElements()));
    for (size_t e = 0; e < ours.size(); ++e) ours[e] = getUnionFind().getElement(static_cast<int>(e));
    btSimulationIslandManager::updateActivationState(collisionWorld, dispatcher);
    assert(static_cast<size_t>(getUnionFind().getNumElements()) == ours.size());
    for (size_t e = 0; e < ours.size(); ++e) {
      assert(getUnionFind().getElement(static_cast<int>(e)).m_id == ours[e].m_id);
      assert(getUnionFind().getElement(static_cast<int>(e)).m_sz == ours[e].m_sz);
    }
#endif
  }
  PhysicsWorld* world;
};

StepWorld::StepWorld(PhysicsWorld* world, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(PairIslands), 16)) PairIslands(world);
}

// As Bullet's, in the objects' order. An own object is static: Bullet's
// update of its box has no other effect than handing the box to the
// broadphase, which does nothing with the box it had last.
void StepWorld::updateAabbs() {
  const int n = m_collisionObjects.size();
  if (static_cast<int>(boxed_.size()) < n) boxed_.resize(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (boxed_[i] == o) {
#ifndef NDEBUG
      btVector3 lo, hi;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
      const Box& last = lastBox_.at(o);
      assert(lo == last.lo && hi == last.hi && o->getWorldTransform().getOrigin() == last.origin);
#endif
      continue;
    }
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    updateSingleAabb(o);
    if (o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT) {
      boxed_[i] = o;
#ifndef NDEBUG
      btVector3 lo, hi;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
      lastBox_[o] = {lo, hi, o->getWorldTransform().getOrigin()};
#endif
    }
  }
}

// Objects come and go at the end of the array, the last one taking the
// place of one that goes: both places are updated by the next pass.
void StepWorld::Forget(int place) {
  if (place >= 0 && place < static_cast<int>(boxed_.size())) boxed_[place] = nullptr;
}

void StepWorld::Restale(const btCollisionObject* object) { Forget(object->getWorldArrayIndex()); }

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  Forget(m_collisionObjects.size() - 1);
}

void StepWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Forget(m_collisionObjects.size() - 1);
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
  Forget(object->getWorldArrayIndex());
  Forget(m_collisionObjects.size() - 1);
#ifndef NDEBUG
  lastBox_.erase(object);
#endif
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
  Forget(body->getWorldArrayIndex());
  Forget(m_collisionObjects.size() - 1);
  btDiscreteDynamicsWorld::removeRigidBody(body);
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
  dispatcher_ = std::make_unique<PairDispatcher>(config_.get(), this);
  dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
  filter_ = std::make_unique<PhysicsFilter>();
  broadphaseRoom_ = kFirstBroadphaseRoom;
  broadphase_ = MakeBroadphase(broadphaseRoom_);
  proxyKeys_.assign(broadphaseRoom_, ProxyKeys());
  approaches_.assign(broadphaseRoom_, 0);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<StepWorld>(this, dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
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
  std::vector<ProxyKeys> keys(broadphaseRoom_);
  std::vector<double> approaches(broadphaseRoom_);
  for (int i = 0; i < all.size(); ++i) {
    btCollisionObject* o = all[i];
    btBroadphaseProxy* old = o->getBroadphaseHandle();
    if (!old) continue;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    btBroadphaseProxy* proxy = next->createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                 old->m_collisionFilterGroup, old->m_collisionFilterMask,
                                                 dispatcher_.get());
    keys[proxy->getUid()] = proxyKeys_[old->getUid()];
    approaches[proxy->getUid()] = approaches_[old->getUid()];
    broadphase_->destroyProxy(old, dispatcher_.get());
    o->setBroadphaseHandle(proxy);
  }
  world_->setBroadphase(next.get());
  world_->RestaleAll();
  broadphase_ = std::move(next);
  proxyKeys_.swap(keys);
  approaches_.swap(approaches);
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
  proxyKeys_.clear();
  approaches_.clear();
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

}  // namespace engine
