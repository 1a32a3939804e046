#pragma once
// The physics world's broadphase: sweep and prune finds the pairs (its work is
// where bounding boxes start or stop overlapping, not every overlap of every
// step), and a tree of bounding boxes per layer answers queries, so that a ray
// or a box test visits only the layers it asks for.
#include <btBulletCollisionCommon.h>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/physics/SweepPrune.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <memory>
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
  // are taken nearest first, so that the bound falls early. A layer of lone
  // spheres alone is searched by their centres, and spheres the ray cannot
  // meet within the bound are passed over too.
  template <class F>
  void RayTestNearest(const btVector3& from, const btVector3& to, uint32_t layers, F&& visit);
  template <class F>
  void AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, uint32_t layers, F&& visit);
  // The layers among `layers` whose trees hold lone spheres alone.
  uint32_t BallLayers(uint32_t layers) const {
    uint32_t out = 0;
    for (uint32_t rest = layers; rest; rest &= rest - 1)
      if (others_[std::countr_zero(rest)] == 0) out |= rest & (~rest + 1);
    return out;
  }
  // The proxy of every lone sphere on those of `layers` (see BallLayers)
  // that a sphere `outer` in radius round `center` may touch, less those
  // that one `inner` in radius surely touches already: what a short sphere
  // cast from inside a crowd of range spheres needs to look at.
  template <class F>
  void BallShell(const btVector3& center, btScalar inner, btScalar outer, uint32_t layers, F&& visit);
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
  const void* OwnerOf(const btBroadphaseProxy* proxy) const { return owners_[proxy->getUid()]; }
  void SetOwner(const btBroadphaseProxy* proxy, const void* owner) { owners_[proxy->getUid()] = owner; }

 private:
  static constexpr int kShared = 32;
  // A proxy's leaf, and its box as the sweep has it (read here rather than
  // from the leaf, which lies elsewhere in memory).
  struct Leaf {
    btDbvtNode* node = nullptr;
    int tree = -1;
    btDbvtVolume box;
  };
  // The centre and radius of a proxy whose object is one sphere (radius < 0
  // for any other shape), as of its last box, and where it is kept among the
  // balls of its layer and radius, with that leaf's box.
  struct Ball {
    btVector3 center{0, 0, 0};
    btScalar radius = -1;
    int group = kNoGroup;
    btDbvtNode* point = nullptr;
    btDbvtVolume box;
  };
  static constexpr int kNoGroup = -2;  // not counted anywhere yet
  static constexpr int kOther = -1;    // counted among its tree's other leaves
  // The lone spheres of one layer that share a radius, in a tree of their
  // centres. A ray through a crowd starts inside many range spheres: the
  // centres close enough to the start are passed over a subtree at a time.
  // Each centre's box is a little larger than the point, so that a sphere
  // moving a little leaves the tree alone.
  struct BallGroup {
    int tree = -1;
    btScalar radius = 0;
    btDbvt centers;
  };
  void JoinGroup(int id);
  void LeaveGroup(int id);
  // Whether a ray from `from` along `dir` (unit, or zero) can meet the ball
  // within `bound`; false only where the exact test surely finds nothing.
  static bool MayMeet(const Ball& ball, const btVector3& from, const btVector3& dir, btScalar bound) {
    if (ball.radius > 0 && (from - ball.center).length2() < ball.radius * ball.radius * btScalar(0.999)) return false;
    const btVector3 v = ball.center - from;
    const btScalar along = std::clamp(v.dot(dir), btScalar(0), bound);
    const btScalar reach = Reach(ball.radius);
    return (v - dir * along).length2() <= reach * reach;
  }
  // The squared distance from `p` to the farthest and to the nearest point
  // of a box.
  static btScalar Farthest2(const btDbvtVolume& box, const btVector3& p) {
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    return btVector3(std::max(p.getX() - lo.getX(), hi.getX() - p.getX()),
                     std::max(p.getY() - lo.getY(), hi.getY() - p.getY()),
                     std::max(p.getZ() - lo.getZ(), hi.getZ() - p.getZ()))
        .length2();
  }
  static btScalar Nearest2(const btDbvtVolume& box, const btVector3& p) {
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    return btVector3(std::max({lo.getX() - p.getX(), p.getX() - hi.getX(), btScalar(0)}),
                     std::max({lo.getY() - p.getY(), p.getY() - hi.getY(), btScalar(0)}),
                     std::max({lo.getZ() - p.getZ(), p.getZ() - hi.getZ(), btScalar(0)}))
        .length2();
  }
  // How far from a ball's centre a ray may pass and still be worth the exact
  // test: the radius with room for rounding.
  static btScalar Reach(btScalar radius) { return radius * btScalar(1.001) + btScalar(0.01); }

  // A ray's slab test against boxes, as btRayAabb2 works it out.
  struct Slab {
    btVector3 from, inverse;
    unsigned signs[3];
    // Where the ray enters the box; false when it misses the box or meets it
    // only beyond `bound`.
    bool Enter(const btVector3& mins, const btVector3& maxs, btScalar bound, btScalar& t) const {
#if defined(__SSE2__)
      const int got = Enter4(Xyzx(mins), Xyzx(maxs), bound, t);
      if (got >= 0) return got;
#endif
      return Enter1(mins, maxs, bound, t);
    }
    // The same for the box grown by `grow` on every side.
    bool EnterGrown(const btVector3& mins, const btVector3& maxs, btScalar grow, btScalar bound, btScalar& t) const {
#if defined(__SSE2__)
      const __m128 by = _mm_set1_ps(grow);
      const int got = Enter4(_mm_sub_ps(Xyzx(mins), by), _mm_add_ps(Xyzx(maxs), by), bound, t);
      if (got >= 0) return got;
#endif
      return Enter1(mins - btVector3(grow, grow, grow), maxs + btVector3(grow, grow, grow), bound, t);
    }
#if defined(__SSE2__)
    // Unless a crossing is not a number, the nearer and farther crossings of
    // each slab are the lesser and greater of the two, and the entry the
    // greatest nearer one: the same sums four lanes at a time (the last a
    // copy of the first). -1 for a crossing that is not a number.
    __m128 from4, inverse4;
    void Prepare() {
      from4 = _mm_setr_ps(from.getX(), from.getY(), from.getZ(), from.getX());
      inverse4 = _mm_setr_ps(inverse.getX(), inverse.getY(), inverse.getZ(), inverse.getX());
    }
    static __m128 Xyzx(const btVector3& v) {
      const __m128 xyzw = _mm_load_ps(v.m_floats);
      return _mm_shuffle_ps(xyzw, xyzw, _MM_SHUFFLE(0, 2, 1, 0));
    }
    int Enter4(__m128 mins, __m128 maxs, btScalar bound, btScalar& t) const {
      const __m128 a = _mm_mul_ps(_mm_sub_ps(mins, from4), inverse4);
      const __m128 b = _mm_mul_ps(_mm_sub_ps(maxs, from4), inverse4);
      if (_mm_movemask_ps(_mm_cmpunord_ps(a, b))) return -1;
      __m128 in = _mm_min_ps(a, b), out = _mm_max_ps(a, b);
      in = _mm_max_ps(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(1, 0, 3, 2)));
      in = _mm_max_ss(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(0, 0, 0, 1)));
      out = _mm_min_ps(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 0, 3, 2)));
      out = _mm_min_ss(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(0, 0, 0, 1)));
      const btScalar tmin = _mm_cvtss_f32(in), tmax = _mm_cvtss_f32(out);
      t = tmin;
      return tmin <= tmax && tmin <= bound && tmax > 0;
    }
#else
    void Prepare() {}
#endif
    // As btRayAabb2 goes, axis by axis.
    bool Enter1(const btVector3& mins, const btVector3& maxs, btScalar bound, btScalar& t) const {
      const btVector3* bounds[2] = {&mins, &maxs};
      btScalar tmin = (bounds[signs[0]]->getX() - from.getX()) * inverse.getX();
      btScalar tmax = (bounds[1 - signs[0]]->getX() - from.getX()) * inverse.getX();
      const btScalar tymin = (bounds[signs[1]]->getY() - from.getY()) * inverse.getY();
      const btScalar tymax = (bounds[1 - signs[1]]->getY() - from.getY()) * inverse.getY();
      if (tmin > tymax || tymin > tmax) return false;
      if (tymin > tmin) tmin = tymin;
      if (tymax < tmax) tmax = tymax;
      const btScalar tzmin = (bounds[signs[2]]->getZ() - from.getZ()) * inverse.getZ();
      const btScalar tzmax = (bounds[1 - signs[2]]->getZ() - from.getZ()) * inverse.getZ();
      if (tmin > tzmax || tzmin > tmax) return false;
      if (tzmin > tmin) tmin = tzmin;
      if (tzmax < tmax) tmax = tzmax;
      t = tmin;
      return tmin <= bound && tmax > 0;
    }
  };
  // Nearest first down one tree from a bound on the nearest hit, which it
  // returns lowered: `take(node, bound, t)` says whether the ray may meet
  // something in the node's subtree within the bound, and where it enters it.
  template <class F, class Take>
  btScalar WalkNearest(const btDbvtNode* root, btScalar bound, const btVector3& from, const btVector3& dir, F& visit,
                       Take take);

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
  std::vector<std::unique_ptr<BallGroup>> groups_;
  // By tree: its ball groups, and how many of its leaves are in none. A tree
  // of balls alone is searched through its groups.
  std::vector<int> groupsOf_[kShared + 1];
  int others_[kShared + 1] = {};
  std::vector<int> freeGroups_;
  std::vector<btBroadphaseProxy*> proxies_;
  std::vector<const void*> owners_;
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
  Slab slab;
  slab.from = from;
  for (int i = 0; i < 3; ++i) slab.inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
  for (int i = 0; i < 3; ++i) slab.signs[i] = slab.inverse[i] < 0;
  slab.Prepare();
  btScalar bound = length;
  ForTrees(layers, [&](btDbvt& tree) {
    const int index = static_cast<int>(&tree - trees_);
    if (others_[index] > 0) {
      bound = WalkNearest(tree.m_root, bound, from, dir, visit, [slab](const btDbvtNode* node, btScalar most, btScalar& t) {
        return slab.Enter(node->volume.Mins(), node->volume.Maxs(), most, t);
      });
      return;
    }
    for (int g : groupsOf_[index]) {
      const BallGroup& group = *groups_[g];
      if (!group.centers.m_root) continue;
      // A box of centres grown by the reach holds every sphere whose centre
      // it holds; when its far corner is well inside the radius, the start
      // is well inside each of them.
      const btScalar reach = Reach(group.radius);
      const btScalar inside = group.radius * group.radius * btScalar(0.998);
      bound = WalkNearest(group.centers.m_root, bound, from, dir, visit,
                          [slab, reach, inside](const btDbvtNode* node, btScalar most, btScalar& t) {
                            if (Farthest2(node->volume, slab.from) < inside) return false;
                            return slab.EnterGrown(node->volume.Mins(), node->volume.Maxs(), reach, most, t);
                          });
    }
  });
}

template <class F, class Take>
btScalar LayerBroadphase::WalkNearest(const btDbvtNode* root, btScalar bound, const btVector3& from,
                                      const btVector3& dir, F& visit, Take take) {
  nearStack_.clear();
  btScalar t = 0;
  if (!take(root, bound, t)) return bound;
  const btDbvtNode* node = root;
  for (;;) {
    if (t <= bound) {
      if (node->isleaf()) {
        const int id = IdOf(node);
        if (balls_[id].radius < 0 || MayMeet(balls_[id], from, dir, bound))
          bound = std::min(bound, btScalar(visit(proxies_[id]->m_clientObject)));
      } else {
        btScalar t0 = 0, t1 = 0;
        const bool in0 = take(node->childs[0], bound, t0), in1 = take(node->childs[1], bound, t1);
        // The nearer child next, the other kept for later.
        if (in0 && in1) {
          const bool first = t0 <= t1;
          nearStack_.push_back({node->childs[first ? 1 : 0], first ? t1 : t0});
          node = node->childs[first ? 0 : 1];
          t = first ? t0 : t1;
          continue;
        }
        if (in0 || in1) {
          node = node->childs[in0 ? 0 : 1];
          t = in0 ? t0 : t1;
          continue;
        }
      }
    }
    if (nearStack_.empty()) return bound;
    node = nearStack_.back().node;
    t = nearStack_.back().t;
    nearStack_.pop_back();
  }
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

template <class F>
void LayerBroadphase::BallShell(const btVector3& center, btScalar inner, btScalar outer, uint32_t layers, F&& visit) {
  for (uint32_t rest = BallLayers(layers); rest; rest &= rest - 1)
    for (int g : groupsOf_[std::countr_zero(rest)]) {
      const BallGroup& group = *groups_[g];
      if (!group.centers.m_root) continue;
      const btScalar within = (group.radius + inner) * (group.radius + inner) * btScalar(0.998);
      const btScalar beyond = Reach(group.radius + outer) * Reach(group.radius + outer);
      stack_.resize(0);
      stack_.push_back(group.centers.m_root);
      while (stack_.size() > 0) {
        const btDbvtNode* n = stack_[stack_.size() - 1];
        stack_.pop_back();
        if (n->isleaf()) {
          const int id = IdOf(n);
          const btScalar d2 = (balls_[id].center - center).length2();
          if (d2 >= within && d2 <= beyond) visit(proxies_[id]);
          continue;
        }
        // Whether the centres the box may hold all lie well within the inner
        // reach, or all beyond the outer.
        if (Farthest2(n->volume, center) < within || Nearest2(n->volume, center) > beyond) continue;
        stack_.push_back(n->childs[0]);
        stack_.push_back(n->childs[1]);
      }
    }
}

}  // namespace engine
