// PhysicsWorld: which contacts began and ended in a step, and their delivery.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

using namespace physics_world;

namespace {

// A solid pair counts as touching from this separation on; once touching it
// stays so while Bullet keeps any contact point for it. Triggers need overlap.
constexpr btScalar kSolidTouch = btScalar(0.01);

// How often the pair records are laid out anew (see OrderPairs), in steps.
constexpr uint64_t kOrderPairsEvery = 30;

// A broadphase pair's two proxy ids, 16 bits each, kept in the upper half of
// its internal word: Bullet's pair cache zeroes the word with a new pair,
// moves it with the pair, and only its lower half (m_internalTmpValue, where
// the pair's record is) is ever written after. 0 until first worked out, and
// for ids too large to keep.
static_assert(sizeof(void*) == 8 && sizeof(int) == 4 && std::endian::native == std::endian::little);
constexpr size_t kIdsAt = 4;

uint32_t KeptIds(const btBroadphasePair& pair) {
  uint32_t ids;
  std::memcpy(&ids, reinterpret_cast<const char*>(&pair.m_internalInfo1) + kIdsAt, sizeof ids);
  return ids;
}

void KeepIds(btBroadphasePair& pair, uint32_t ids) {
  std::memcpy(reinterpret_cast<char*>(&pair.m_internalInfo1) + kIdsAt, &ids, sizeof ids);
}

btScalar Nearest(const btPersistentManifold* m, int first, int count) {
  btScalar nearest = BT_LARGE_FLOAT;
  for (int p = first; p < first + count; ++p) nearest = std::min(nearest, m->getContactPoint(p).getDistance());
  return nearest;
}

}  // namespace

bool PhysicsWorld::Live(int slot, uint32_t serial) const {
  return slot >= 0 && slot < static_cast<int>(colliders_.size()) && colliders_[slot]->serial == serial &&
         colliders_[slot]->collider;
}

bool PhysicsWorld::Usable(int slot, uint32_t serial) const {
  if (!Live(slot, serial)) return false;
  const Collider* c = colliders_[slot]->collider;
  return c->alive() && c->enabled() && c->gameObject()->activeInHierarchy();
}

// ---- contacts ----------------------------------------------------------------------

// A trigger pair of two primitives on objects of their own needs only to know
// whether they overlap: that is tested exactly here, with no contact points
// kept. Every other pair goes through Bullet's algorithms and manifolds.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
  PhysicsWorld& w = *static_cast<WorldDispatcher&>(dispatcher).world;
  const uint32_t id0 = static_cast<uint32_t>(pair.m_pProxy0->getUid());
  const uint32_t id1 = static_cast<uint32_t>(pair.m_pProxy1->getUid());
  const ProxyKeys& k0 = w.proxyKeys_[id0];
  const ProxyKeys& k1 = w.proxyKeys_[id1];
  // Only a live primitive of its own object has a serial among its keys, and
  // two of those pair only with a trigger among them (two solids need a
  // dynamic body, which an object of its own never is): the keys tell all
  // that the tags would, and the tags, scattered over the slots, stay unread.
  if (k0.serial && k1.serial) {
    w.PrimitivePair(pair, dispatcher, id0, id1);
    return;
  }
  // A pair met before one side was parked.
  if (k0.parked || k1.parked) {
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  // The tags come from the broadphase, so that a pair renewed below never
  // touches the two Bullet objects.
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
  if (pair.m_algorithm && (t0->reshapedFor == w.stamp_ || t1->reshapedFor == w.stamp_)) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Every pair of the step, in the pair cache's order, as Bullet's own pass
// would go: most are a crowd's trigger pairs of primitives, and this keeps
// their handling in one loop, with no calls through pointers. The pairs of
// two bodies are noted for the islands (see PairIslands).
void PhysicsWorld::DispatchPairs(btBroadphasePairArray& pairs, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
  islandPairs_.clear();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    uint32_t id0, id1;
    if (const uint32_t ids = KeptIds(pair)) {
      id0 = ids & 0xffffu;
      id1 = ids >> 16;
    } else {
      id0 = static_cast<uint32_t>(pair.m_pProxy0->getUid());
      id1 = static_cast<uint32_t>(pair.m_pProxy1->getUid());
      if (id0 <= 0xffffu && id1 <= 0xffffu) KeepIds(pair, id0 | id1 << 16);
    }
    const ProxyKeys& k0 = proxyKeys_[id0];
    const ProxyKeys& k1 = proxyKeys_[id1];
#ifndef NDEBUG
    // The keys follow the owner's tag.
    for (const btBroadphaseProxy* proxy : {pair.m_pProxy0, pair.m_pProxy1}) {
      const int id = proxy->getUid();
      const ProxyKeys& keys = proxyKeys_[id];
      const Tag* tag = static_cast<const Tag*>(broadphase_->OwnerOf(proxy));
      assert(tag && keys.own == !tag->isBody && keys.parked == (!tag->isBody && tag->slot < 0));
      assert(!keys.own || !static_cast<const btCollisionObject*>(proxy->m_clientObject)->mergesSimulationIslands());
      if (keys.own && !keys.parked)
        assert(keys.travel == tag->travel && approaches_[id] == tag->approach &&
               keys.serial == (tag->primitive ? tag->serial : 0u));
      else
        assert(keys.serial == 0);
    }
#endif
    // As in the near callback.
    if (k0.serial && k1.serial) {
      PrimitivePair(pair, dispatcher, id0, id1);
    } else {
      if (!k0.own && !k1.own) islandPairs_.push_back(i);
      NearCallback(pair, dispatcher, info);
    }
  }
  islandPairsReady_ = true;
}

// The least travel at which `travel - travelAt < slack` fails: the test is
// then one comparison with the same outcome for every travel, to the last
// bit (the difference is monotonic in travel).
double PhysicsWorld::Limit(double travelAt, double slack) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double t = travelAt + slack;
  while (t - travelAt >= slack) t = std::nextafter(t, -kInf);
  while (t - travelAt < slack) t = std::nextafter(t, kInf);
  return t;
}

// A trigger pair of two own-object primitives, from their keys alone.
// Bullet's needsCollision is always true here: own objects never sleep and
// never ignore each other.
[[gnu::always_inline]] inline void PhysicsWorld::PrimitivePair(btBroadphasePair& pair,
                                                               btCollisionDispatcher& dispatcher, uint32_t id0,
                                                               uint32_t id1) {
  const ProxyKeys& k0 = proxyKeys_[id0];
  const ProxyKeys& k1 = proxyKeys_[id1];
  // Most of a crowd's trigger pairs go on from the last step, the two not
  // having moved further than their overlap was deep or their gap wide: the
  // record the pair points at, when it is still that of these two serials,
  // tells so. New overlaps go to Consider. (A record's serials are those of
  // the older collider and the younger; serials and creation orders are
  // each a collider's own, so serials that match either way round are the
  // record's.)
  size_t known = SIZE_MAX;
  const double travel = k0.travel + k1.travel;
  if (pair.m_internalTmpValue > 0) {
    const size_t at = static_cast<size_t>(pair.m_internalTmpValue - 1);
    if (at < renewals_.size()) {
      const Renewal& r = renewals_[at];
      if ((r.serialA == k0.serial && r.serialB == k1.serial) || (r.serialA == k1.serial && r.serialB == k0.serial)) {
        if (travel < r.limit) {
          stamps_[at] = static_cast<uint32_t>(stamp_);
          return;
        }
        known = at;
      }
    }
  } else if (pair.m_internalTmpValue < 0) {
    const size_t at = static_cast<size_t>(-pair.m_internalTmpValue - 1);
    if (at < apartBefore_.size()) {
      const Apart& apart = apartBefore_[at];
      const double approach = approaches_[id0] + approaches_[id1];
      if (apart.serial0 == k0.serial && apart.serial1 == k1.serial && approach - apart.approachAt < apart.gap) {
        pair.m_internalTmpValue = -static_cast<int>(apart_.size()) - 1;
        apart_.push_back(apart);
        return;
      }
    }
  }
  if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btScalar depth = 0, gap = 0;
  if (!ShapeTests::Overlap(o0->getCollisionShape(), o0->getWorldTransform(), o1->getCollisionShape(),
                           o1->getWorldTransform(), &depth, &gap)) {
    if (gap > 0) {
      pair.m_internalTmpValue = -static_cast<int>(apart_.size()) - 1;
      apart_.push_back({approaches_[id0] + approaches_[id1], gap, k0.serial, k1.serial});
    } else if (pair.m_internalTmpValue < 0) {
      pair.m_internalTmpValue = 0;
    }
    return;
  }
  if (known == SIZE_MAX) {
    const Tag* t0 = static_cast<const Tag*>(broadphase_->OwnerOf(pair.m_pProxy0));
    const Tag* t1 = static_cast<const Tag*>(broadphase_->OwnerOf(pair.m_pProxy1));
    overlaps_.push_back({t0->slot, t1->slot, pair.m_pProxy0, pair.m_pProxy1});
    return;
  }
  stamps_[known] = static_cast<uint32_t>(stamp_);
  renewals_[known].limit = Limit(travel, depth);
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
  firstNewPair_ = pairs_.size();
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
  btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
  for (const Overlap& o : overlaps_) Consider(o.a, o.b, 0, nullptr, 0, 0, cache->findPair(o.proxy0, o.proxy1));
  for (size_t i = 0; i < pairs_.size();) {
    if (stamps_[i] == static_cast<uint32_t>(stamp_)) {
      ++i;
      continue;
    }
    const Pair& pr = pairs_[i];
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
  if (steps_ % kOrderPairsEvery == 0) OrderPairs();
}

// Lays the records out in the order of the broadphase pairs that point at
// them, which is the order the near callback renews them in: a crowd's
// trigger pairs are renewed every step, and records met in their order cost
// far less than records met at random. Nothing depends on where a record
// is: the events are sorted by their colliders.
void PhysicsWorld::OrderPairs() {
  btBroadphasePairArray& all = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  std::vector<Pair> ordered;
  std::vector<Renewal> renewals;
  std::vector<uint32_t> stamps;
  ordered.reserve(pairs_.size());
  renewals.reserve(pairs_.size());
  stamps.reserve(pairs_.size());
  std::vector<uint8_t> moved(pairs_.size(), 0);
  for (int i = 0; i < all.size(); ++i) {
    btBroadphasePair& bp = all[i];
    if (bp.m_internalTmpValue <= 0) continue;
    const size_t at = static_cast<size_t>(bp.m_internalTmpValue - 1);
    const Tag* t0 = static_cast<const Tag*>(broadphase_->OwnerOf(bp.m_pProxy0));
    const Tag* t1 = static_cast<const Tag*>(broadphase_->OwnerOf(bp.m_pProxy1));
    if (at >= pairs_.size() || moved[at] || !t0 || !t1 || !KnownTriggerPair(*t0, *t1, bp)) {
      bp.m_internalTmpValue = 0;
      continue;
    }
    moved[at] = 1;
    bp.m_internalTmpValue = static_cast<int>(ordered.size()) + 1;
    ordered.push_back(pairs_[at]);
    renewals.push_back(renewals_[at]);
    stamps.push_back(stamps_[at]);
  }
  for (size_t i = 0; i < pairs_.size(); ++i)
    if (!moved[i]) {
      ordered.push_back(pairs_[i]);
      renewals.push_back(renewals_[i]);
      stamps.push_back(stamps_[i]);
    }
  pairs_.swap(ordered);
  renewals_.swap(renewals);
  stamps_.swap(stamps);
  for (size_t i = 0; i < pairs_.size(); ++i)
    *pairIndex_.find((static_cast<uint64_t>(pairs_[i].serialA) << 32) | pairs_[i].serialB) = static_cast<uint32_t>(i);
}

// Drops record i; the last record takes its place.
void PhysicsWorld::ForgetPair(size_t i) {
  auto key = [](const Pair& p) { return (static_cast<uint64_t>(p.serialA) << 32) | p.serialB; };
  pairIndex_.erase(key(pairs_[i]));
  if (i + 1 < pairs_.size()) {
    pairs_[i] = pairs_.back();
    renewals_[i] = renewals_.back();
    stamps_[i] = stamps_.back();
    *pairIndex_.find(key(pairs_[i])) = static_cast<uint32_t>(i);
  }
  pairs_.pop_back();
  renewals_.pop_back();
  stamps_.pop_back();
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
    if (!trigger || nearest <= 0) stamps_[pr - pairs_.data()] = static_cast<uint32_t>(stamp_);
  } else {
    if (nearest > (trigger ? btScalar(0) : kSolidTouch)) return;
    pairIndex_.insert(key) = static_cast<uint32_t>(pairs_.size());
    if (broadphasePair) broadphasePair->m_internalTmpValue = static_cast<int>(pairs_.size()) + 1;
    renewals_.push_back({Limit(0, 0), trigger ? A->serial : 0u, trigger ? B->serial : 0u});
    stamps_.push_back(static_cast<uint32_t>(stamp_));
    pr = &pairs_.emplace_back();
    pr->a = sa;
    pr->b = sb;
    pr->serialA = A->serial;
    pr->serialB = B->serial;
    pr->trigger = trigger;
    pr->event = static_cast<int>(events_.size());
    events_.push_back({trigger ? Event::TriggerEnter : Event::CollisionEnter, sa, sb, A->serial, B->serial,
                       A->order, B->order, {}});
  }
  // Only a record made in this step has an enter event, the points of which
  // follow; records are made at the end and none is forgotten before the
  // search for ended pairs.
  if (trigger || static_cast<size_t>(pr - pairs_.data()) < firstNewPair_ ||
      stamps_[pr - pairs_.data()] != static_cast<uint32_t>(stamp_))
    return;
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
      if (watch) {
        std::vector<ContactPoint> points = e.points;
        if (side == 1)
          for (auto& p : points) p.normal = -p.normal;
        watch(static_cast<int>(e.kind), *me, *them, points);
      }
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
    renewals_.clear();
    stamps_.clear();
    pairIndex_.clear();
  }
}

}  // namespace engine
