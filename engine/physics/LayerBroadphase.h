#pragma once
// The physics world's broadphase: sweep and prune finds the pairs (its work is
// where bounding boxes start or stop overlapping, not every overlap of every
// step), and a tree of bounding boxes per layer answers queries, so that a ray
// or a box test visits only the layers it asks for.
#include <btBulletCollisionCommon.h>

#include "engine/physics/SweepPrune.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class LayerBroadphase;

// The sweep's table of pairs. Each proxy's filter group and mask are the
// layers of its object and the layers they collide with, fixed while the
// proxy lives: two proxies whose layers do not meet never pair, so the
// sweep's crossings of their boxes (the range spheres of a crowd over the
// crowd's own bodies) skip the filter on the way in and the hash table on
// the way out.
class LayerPairCache : public btHashedOverlappingPairCache {
 public:
  explicit LayerPairCache(LayerBroadphase* broadphase) : broadphase_(broadphase) {}
  static bool Meet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
  }
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    return Meet(a, b) ? btHashedOverlappingPairCache::addOverlappingPair(a, b) : nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override {
    return Meet(a, b) ? btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher) : nullptr;
  }
  // As Bullet's, which walk every pair of the world for one proxy going
  // away: its pairs are found among the boxes over its own, and cleaned or
  // removed in the same order.
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  LayerBroadphase* broadphase_;
  std::vector<int> places_;
};

class LayerBroadphase : public SweepPrune {
 public:
  // The layer bits of a proxy's client object; objects on no layer or on
  // several share a tree that every query searches.
  using LayersOf = uint32_t (*)(const void* clientObject);

  // Quantises within `extent` of the origin on each axis (objects beyond it
  // still pair, only less cheaply); holds `room` - 1 proxies.
  LayerBroadphase(btScalar extent, unsigned room, LayersOf layersOf);
  ~LayerBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // Bullet's own queries search every tree, or with LimitLayers only the
  // trees of those layers and the shared one.
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;

  // Every client object on `layers` whose box the segment crosses, or that
  // touches the box; a box is that of the object or a little larger. The ray
  // passes over lone spheres that hold its start well inside: a ray ignores
  // what it starts in, and a ray through a crowd starts in many range spheres.
  template <class F>
  void RayTest(const btVector3& from, const btVector3& to, uint32_t layers, F&& visit);
  // The same objects for a ray that only wants its nearest hit: `visit`
  // returns the distance from `from` of the nearest hit so far (the ray's
  // length while there is none), and boxes beyond it are passed over. Boxes
  // are taken nearest first, so that the bound falls early.
  template <class F>
  void RayTestNearest(const btVector3& from, const btVector3& to, uint32_t layers, F&& visit);
  template <class F>
  void AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, uint32_t layers, F&& visit);
  // For a Bullet query that passes over every object off `layers` anyway.
  void LimitLayers(uint32_t layers) { bulletLayers_ = layers; }

  // The proxy's object has a new shape of the same kind; its box follows
  // with the next setAabb.
  void Reshaped(btBroadphaseProxy* proxy);

  // Keeps the trees in shape as objects move; once a step.
  void Tidy();

  // The places in the pair cache's array of the proxy's pairs, in order.
  void PairsOf(const btBroadphaseProxy* proxy, std::vector<int>& out);

  // The user pointer of a proxy's object as it was when the proxy was made,
  // read without touching the object.
  const void* OwnerOf(const btBroadphaseProxy* proxy) const { return owners_[proxy->getUid()].owner; }
  void SetOwner(const btBroadphaseProxy* proxy, const void* owner) { owners_[proxy->getUid()].owner = owner; }

  // What the owner tells about itself for renewing its pairs, kept beside
  // the owner pointer so that a step's renewal of a crowd's pairs reads a
  // few small arrays: a serial (0: none to renew by), a creation order, how
  // far the object has travelled and come closer to others, and whether it
  // is parked (pairs with nothing).
  struct Keys {
    double travel = 0;
    double approach = 0;
    uint64_t order = 0;
    uint32_t serial = 0;
    bool parked = false;
  };
  const Keys& KeysOf(const btBroadphaseProxy* proxy) const { return owners_[proxy->getUid()].keys; }
  void SetKeys(const btBroadphaseProxy* proxy, const Keys& keys) { owners_[proxy->getUid()].keys = keys; }
  void SetTravel(const btBroadphaseProxy* proxy, double travel, double approach) {
    Keys& keys = owners_[proxy->getUid()].keys;
    keys.travel = travel;
    keys.approach = approach;
  }

 private:
  static constexpr int kShared = 32;
  struct Leaf {
    btDbvtNode* node = nullptr;
    int tree = -1;
  };
  // The centre and radius of a proxy whose object is one sphere (radius < 0
  // for any other shape), as of its last box.
  struct Ball {
    btVector3 center{0, 0, 0};
    btScalar radius = -1;
  };

  template <class F>
  struct CallEach;
  void TakeBall(int id, const btCollisionObject* object);
  static int IdOf(const btDbvtNode* leaf) { return static_cast<int>(reinterpret_cast<intptr_t>(leaf->data)); }

  template <class F>
  void ForTrees(uint32_t layers, F&& f) {
    for (uint32_t rest = layers; rest; rest &= rest - 1) {
      btDbvt& tree = trees_[std::countr_zero(rest)];
      if (tree.m_root) f(tree);
    }
    if (trees_[kShared].m_root) f(trees_[kShared]);
  }

  LayerPairCache* pairCache_;  // owned; the sweep only uses it
  btDbvt trees_[kShared + 1];
  // By proxy id; the trees' leaves hold the id.
  std::vector<Leaf> leaves_;
  std::vector<const btBroadphaseProxy*> near_;
  std::vector<Ball> balls_;
  std::vector<btBroadphaseProxy*> proxies_;
  struct Owner {
    const void* owner = nullptr;
    Keys keys;
  };
  std::vector<Owner> owners_;
  LayersOf layersOf_;
  uint32_t bulletLayers_ = ~0u;
  btAlignedObjectArray<const btDbvtNode*> stack_;
  struct Entry {
    const btDbvtNode* node;
    btScalar t = 0;
  };
  std::vector<Entry> nearStack_;
};

template <class F>
void LayerBroadphase::RayTest(const btVector3& from, const btVector3& to, uint32_t layers, F&& visit) {
  struct Call : btDbvt::ICollide {
    Call(LayerBroadphase& b, const btVector3& f, F& v) : broadphase(b), from(f), visit(v) {}
    void Process(const btDbvtNode* leaf) override {
      const int id = IdOf(leaf);
      const Ball& ball = broadphase.balls_[id];
      if (ball.radius > 0 && (from - ball.center).length2() < ball.radius * ball.radius * btScalar(0.999)) return;
      visit(broadphase.proxies_[id]->m_clientObject);
    }
    LayerBroadphase& broadphase;
    const btVector3& from;
    F& visit;
  } call(*this, from, visit);
  btVector3 dir = to - from;
  const btScalar length = dir.length();
  if (length > 0) dir /= length;
  btVector3 inverse;
  for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
  unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
  const btVector3 zero(0, 0, 0);
  ForTrees(layers, [&](btDbvt& tree) {
    tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, zero, zero, stack_, call);
  });
}

template <class F>
void LayerBroadphase::RayTestNearest(const btVector3& from, const btVector3& to, uint32_t layers, F&& visit) {
  btVector3 dir = to - from;
  const btScalar length = dir.length();
  if (length > 0) dir /= length;
  btVector3 inverse;
  for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
  const unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
  btScalar bound = length;
  // Where the ray enters the box, as btRayAabb2 works it out; false when it
  // misses the box or meets it only beyond the bound.
  auto enter = [&](const btDbvtNode* node, btScalar& t) {
    const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
    btScalar tmin = (bounds[signs[0]].getX() - from.getX()) * inverse.getX();
    btScalar tmax = (bounds[1 - signs[0]].getX() - from.getX()) * inverse.getX();
    const btScalar tymin = (bounds[signs[1]].getY() - from.getY()) * inverse.getY();
    const btScalar tymax = (bounds[1 - signs[1]].getY() - from.getY()) * inverse.getY();
    if (tmin > tymax || tymin > tmax) return false;
    if (tymin > tmin) tmin = tymin;
    if (tymax < tmax) tmax = tymax;
    const btScalar tzmin = (bounds[signs[2]].getZ() - from.getZ()) * inverse.getZ();
    const btScalar tzmax = (bounds[1 - signs[2]].getZ() - from.getZ()) * inverse.getZ();
    if (tmin > tzmax || tzmin > tmax) return false;
    if (tzmin > tmin) tmin = tzmin;
    if (tzmax < tmax) tmax = tzmax;
    t = tmin;
    return tmin <= bound && tmax > 0;
  };
  ForTrees(layers, [&](btDbvt& tree) {
    nearStack_.clear();
    btScalar t = 0;
    if (enter(tree.m_root, t)) nearStack_.push_back({tree.m_root, t});
    while (!nearStack_.empty()) {
      const Entry e = nearStack_.back();
      nearStack_.pop_back();
      if (e.t > bound) continue;
      if (e.node->isleaf()) {
        const int id = IdOf(e.node);
        const Ball& ball = balls_[id];
        if (ball.radius > 0 && (from - ball.center).length2() < ball.radius * ball.radius * btScalar(0.999)) continue;
        bound = std::min(bound, btScalar(visit(proxies_[id]->m_clientObject)));
        continue;
      }
      btScalar t0 = 0, t1 = 0;
      const bool in0 = enter(e.node->childs[0], t0), in1 = enter(e.node->childs[1], t1);
      // The nearer child goes on top.
      if (in0 && in1 && t0 <= t1) {
        nearStack_.push_back({e.node->childs[1], t1});
        nearStack_.push_back({e.node->childs[0], t0});
      } else {
        if (in0) nearStack_.push_back({e.node->childs[0], t0});
        if (in1) nearStack_.push_back({e.node->childs[1], t1});
      }
    }
  });
}

template <class F>
void LayerBroadphase::AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, uint32_t layers, F&& visit) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  // Depth first, the second child first, as btDbvt::collideTV goes.
  ForTrees(layers, [&](btDbvt& tree) {
    stack_.resize(0);
    stack_.push_back(tree.m_root);
    while (stack_.size() > 0) {
      const btDbvtNode* n = stack_[stack_.size() - 1];
      stack_.pop_back();
      if (!Intersect(n->volume, box)) continue;
      if (n->isinternal()) {
        stack_.push_back(n->childs[0]);
        stack_.push_back(n->childs[1]);
      } else {
        visit(proxies_[IdOf(n)]->m_clientObject);
      }
    }
  });
}

}  // namespace engine
