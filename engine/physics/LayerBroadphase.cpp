#include "engine/physics/LayerBroadphase.h"

#include <cmath>

namespace engine {

namespace {

// How much larger than its object a proxy's box is kept, for its pairs and
// in its tree alike, so that an object moving a little touches neither for
// several steps. Pairs and queries are tested exactly afterwards, so a
// larger box only brings a few more candidates.
constexpr btScalar kLeafMargin = btScalar(0.3);

// How far a quantised end point may lie beyond the box it came from: a step
// of the quantising and the rounding of the float sums behind it, which are
// coarse near the world's edge.
constexpr btScalar kSlack = btScalar(0.05);

// A box that moved less than this along every axis looks for the boxes it
// meets on its way in one box around its old and new place; one that jumped
// further, along each axis in turn, as its end points move.
constexpr btScalar kShortMove = btScalar(2);

bool Overlap2(const uint32_t* aLo, const uint32_t* aHi, const uint32_t* bLo, const uint32_t* bHi, int a1, int a2) {
  return !(aHi[a1] < bLo[a1] || bHi[a1] < aLo[a1] || aHi[a2] < bLo[a2] || bHi[a2] < aLo[a2]);
}

}  // namespace

// Hands each leaf's proxy to `f`.
template <class F>
struct LayerBroadphase::CallEach : btDbvt::ICollide {
  CallEach(const LayerBroadphase& b, F& f) : broadphase(b), call(f) {}
  void Process(const btDbvtNode* leaf) override { call(broadphase.proxies_[IdOf(leaf)]); }
  const LayerBroadphase& broadphase;
  F& call;
};

LayerBroadphase::LayerBroadphase(btScalar extent, unsigned room, LayersOf layersOf)
    : bt32BitAxisSweep3(btVector3(-extent, -extent, -extent), btVector3(extent, extent, extent), room,
                        new LayerPairCache(this), true),
      pairCache_(static_cast<LayerPairCache*>(getOverlappingPairCache())),
      leaves_(room),
      edges_(room + 1),
      balls_(room),
      proxies_(room, nullptr),
      owners_(room),
      layersOf_(layersOf) {}

LayerBroadphase::~LayerBroadphase() { delete pairCache_; }

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  (void)shapeType;
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  const int id = static_cast<int>(allocHandle());
  Handle* proxy = getHandle(static_cast<unsigned>(id));
  proxy->m_uniqueId = id;
  proxy->m_clientObject = userPtr;
  proxy->m_collisionFilterGroup = collisionFilterGroup;
  proxy->m_collisionFilterMask = collisionFilterMask;
  Edges& e = edges_[id];
  Quantise(box.Mins(), box.Maxs(), e);
  const uint64_t at = ++moves_;
  for (int axis = 0; axis < 3; ++axis) e.loAt[axis] = e.hiAt[axis] = at;
  const uint32_t layers = layersOf_(userPtr);
  Leaf& leaf = leaves_[id];
  leaf.tree = std::popcount(layers) == 1 ? std::countr_zero(layers) : kShared;
  leaf.node = trees_[leaf.tree].insert(box, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  proxies_[id] = proxy;
  const auto* object = static_cast<const btCollisionObject*>(userPtr);
  owners_[id] = Owner{object->getUserPointer(), Keys()};
  TakeBall(id, object);
  AddPairsOfNew(id, box, dispatcher);
  return proxy;
}

void LayerBroadphase::TakeBall(int id, const btCollisionObject* object) {
  Ball& ball = balls_[id];
  ball = Ball();
  if (object->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    ball.radius = static_cast<const btSphereShape*>(object->getCollisionShape())->getRadius();
    ball.center = object->getWorldTransform().getOrigin();
  }
}

void LayerBroadphase::Reshaped(btBroadphaseProxy* proxy) {
  TakeBall(proxy->getUid(), static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const int id = proxy->getUid();
  RemovePairsOf(id, dispatcher);
  Leaf& leaf = leaves_[id];
  if (leaf.node) trees_[leaf.tree].remove(leaf.node);
  leaf = Leaf();
  edges_[id] = Edges();
  balls_[id] = Ball();
  proxies_[id] = nullptr;
  owners_[id] = Owner();
  freeHandle(static_cast<unsigned>(id));
}

void LayerBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  const int id = proxy->getUid();
  if (balls_[id].radius >= 0)
    balls_[id].center = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getWorldTransform().getOrigin();
  Leaf& leaf = leaves_[id];
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (!leaf.node || leaf.node->volume.Contain(box)) return;
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  proxy->m_aabbMin = box.Mins();
  proxy->m_aabbMax = box.Maxs();
  const btDbvtVolume from = leaf.node->volume;
  MovePairs(id, from, box, dispatcher);
  trees_[leaf.tree].update(leaf.node, box);
}

// ---- pairs ---------------------------------------------------------------------
//
// Bullet's sweep keeps each axis's end points sorted and moves a changed one
// along its list, pairing or parting the two boxes wherever it passes an end
// point of the other kind while they overlap on the other two axes (as they
// stand at that moment: the axes before this one have moved). What follows
// makes the same calls to the pair cache in the same order, found among the
// boxes near the move, so that the pair cache's array, whose order is the
// dispatcher's and so the manifolds' and the solver's, comes out the same.

void LayerBroadphase::Quantise(const btVector3& lo, const btVector3& hi, Edges& e) const {
  quantize(e.lo, lo, 0);
  quantize(e.hi, hi, 1);
}

// The box, grown by the slack of the quantising; a side at or past the
// world's edge, where the quantising clamps, reaches out without end.
btDbvtVolume LayerBroadphase::Widen(const btDbvtVolume& box) const {
  btVector3 lo = box.Mins(), hi = box.Maxs();
  for (int i = 0; i < 3; ++i) {
    const btScalar bottom = m_worldAabbMin[i] + 1, top = m_worldAabbMax[i] - 1;
    lo[i] = std::min(lo[i], top);
    hi[i] = std::max(hi[i], bottom);
    lo[i] = lo[i] <= bottom ? -BT_LARGE_FLOAT : lo[i] - kSlack;
    hi[i] = hi[i] >= top ? BT_LARGE_FLOAT : hi[i] + kSlack;
  }
  return btDbvtVolume::FromMM(lo, hi);
}

void LayerBroadphase::Near(int id, const btDbvtVolume& box, std::vector<int>& out) {
  out.clear();
  const btBroadphaseProxy* self = proxies_[id];
  const btDbvtVolume wide = Widen(box);
  ForTrees(static_cast<uint32_t>(self->m_collisionFilterMask), [&](btDbvt& tree) {
    pairStack_.clear();
    pairStack_.push_back(tree.m_root);
    while (!pairStack_.empty()) {
      const btDbvtNode* node = pairStack_.back();
      pairStack_.pop_back();
      if (!Intersect(node->volume, wide)) continue;
      if (node->isinternal()) {
        pairStack_.push_back(node->childs[0]);
        pairStack_.push_back(node->childs[1]);
        continue;
      }
      const int other = IdOf(node);
      if (other != id && LayerPairCache::Meet(self, proxies_[other])) out.push_back(other);
    }
  });
}

void LayerBroadphase::Cross(bool up, bool add, int id, btDispatcher* dispatcher) {
  if (crossings_.empty()) return;
  std::sort(crossings_.begin(), crossings_.end(), [up](const Crossing& a, const Crossing& b) {
    if (a.pos != b.pos) return up ? a.pos < b.pos : a.pos > b.pos;
    return up ? a.at < b.at : a.at > b.at;
  });
  btBroadphaseProxy* self = proxies_[id];
  for (const Crossing& c : crossings_) {
    if (add) pairCache_->addOverlappingPair(self, proxies_[c.id]);
    else pairCache_->removeOverlappingPair(self, proxies_[c.id], dispatcher);
  }
  crossings_.clear();
}

// A new proxy's end points go in at the top of each list, and only along the
// last axis do they pair: the low end, going down, pairs with every box above
// it that overlaps on the other two, and the high end then parts from those
// wholly above it.
void LayerBroadphase::AddPairsOfNew(int id, const btDbvtVolume& box, btDispatcher* dispatcher) {
  const Edges& e = edges_[id];
  btVector3 hi = box.Maxs();
  hi[2] = BT_LARGE_FLOAT;
  Near(id, btDbvtVolume::FromMM(box.Mins(), hi), near_);
  if (near_.empty()) return;
  for (int q : near_) {
    const Edges& o = edges_[q];
    if (o.hi[2] > e.lo[2] && Overlap2(e.lo, e.hi, o.lo, o.hi, 0, 1)) crossings_.push_back({o.hi[2], o.hiAt[2], q});
  }
  Cross(false, true, id, dispatcher);
  for (int q : near_) {
    const Edges& o = edges_[q];
    if (o.lo[2] > e.hi[2] && Overlap2(e.lo, e.hi, o.lo, o.hi, 0, 1)) crossings_.push_back({o.lo[2], o.loAt[2], q});
  }
  Cross(false, false, id, dispatcher);
}

void LayerBroadphase::MovePairs(int id, const btDbvtVolume& from, const btDbvtVolume& to, btDispatcher* dispatcher) {
  Edges& e = edges_[id];
  Edges next;
  Quantise(to.Mins(), to.Maxs(), next);
  const uint64_t at = ++moves_;
  bool shortMove = true;
  for (int axis = 0; axis < 3; ++axis)
    shortMove = shortMove && std::abs(to.Mins()[axis] - from.Mins()[axis]) < kShortMove &&
                std::abs(to.Maxs()[axis] - from.Maxs()[axis]) < kShortMove;
  if (shortMove) {
    btDbvtVolume both;
    Merge(from, to, both);
    Near(id, both, near_);
  }
  for (int axis = 0; axis < 3; ++axis) {
    const uint32_t oldLo = e.lo[axis], oldHi = e.hi[axis];
    const uint32_t newLo = next.lo[axis], newHi = next.hi[axis];
    if (newLo == oldLo && newHi == oldHi) continue;
    if (!shortMove) {
      // The box as it stands while this axis moves: the axes before it have
      // moved, those after it not yet.
      btVector3 lo = to.Mins(), hi = to.Maxs();
      for (int later = axis + 1; later < 3; ++later) {
        lo[later] = from.Mins()[later];
        hi[later] = from.Maxs()[later];
      }
      lo[axis] = std::min(from.Mins()[axis], to.Mins()[axis]);
      hi[axis] = std::max(from.Maxs()[axis], to.Maxs()[axis]);
      Near(id, btDbvtVolume::FromMM(lo, hi), near_);
    }
    e.lo[axis] = newLo;
    e.hi[axis] = newHi;
    const int a1 = (1 << axis) & 3, a2 = (1 << a1) & 3;
    auto across = [&](const Edges& o) { return Overlap2(e.lo, e.hi, o.lo, o.hi, a1, a2); };
    if (newLo < oldLo) {  // the low end goes down past high ends: pairs
      for (int q : near_) {
        const Edges& o = edges_[q];
        if (o.hi[axis] > newLo && o.hi[axis] < oldLo && across(o)) crossings_.push_back({o.hi[axis], o.hiAt[axis], q});
      }
      Cross(false, true, id, dispatcher);
    }
    if (newHi > oldHi) {  // the high end goes up past low ends: pairs
      for (int q : near_) {
        const Edges& o = edges_[q];
        if (o.lo[axis] > oldHi && o.lo[axis] < newHi && across(o)) crossings_.push_back({o.lo[axis], o.loAt[axis], q});
      }
      Cross(true, true, id, dispatcher);
    }
    if (newLo > oldLo) {  // the low end goes up past high ends: parts
      for (int q : near_) {
        const Edges& o = edges_[q];
        if (o.hi[axis] > oldLo && o.hi[axis] < newLo && across(o)) crossings_.push_back({o.hi[axis], o.hiAt[axis], q});
      }
      Cross(true, false, id, dispatcher);
    }
    if (newHi < oldHi) {  // the high end goes down past low ends: parts
      for (int q : near_) {
        const Edges& o = edges_[q];
        if (o.lo[axis] > newHi && o.lo[axis] < oldHi && across(o)) crossings_.push_back({o.lo[axis], o.loAt[axis], q});
      }
      Cross(false, false, id, dispatcher);
    }
    if (newLo != oldLo) e.loAt[axis] = at;
    if (newHi != oldHi) e.hiAt[axis] = at;
  }
}

void LayerBroadphase::PairsOf(btBroadphaseProxy* proxy, std::vector<int>& out) {
  out.clear();
  const int id = proxy->getUid();
  const Leaf& leaf = leaves_[id];
  if (!leaf.node) return;
  Near(id, leaf.node->volume, near_);
  btBroadphasePairArray& all = pairCache_->getOverlappingPairArray();
  for (int q : near_)
    if (btBroadphasePair* pair = pairCache_->findPair(proxy, proxies_[q]))
      out.push_back(static_cast<int>(pair - &all[0]));
  std::sort(out.begin(), out.end());
}

// As the pair cache's own removal of a proxy's pairs, which walks the whole
// array: removing a pair moves the last one into its place, where the walk
// looks again.
void LayerBroadphase::RemovePairsOf(int id, btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = proxies_[id];
  PairsOf(proxy, places_);
  btBroadphasePairArray& all = pairCache_->getOverlappingPairArray();
  for (int at : places_)
    while (at < all.size() && (all[at].m_pProxy0 == proxy || all[at].m_pProxy1 == proxy)) {
      btBroadphaseProxy* a = all[at].m_pProxy0;
      btBroadphaseProxy* b = all[at].m_pProxy1;
      pairCache_->removeOverlappingPair(a, b, dispatcher);
    }
}

void LayerPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  broadphase_->PairsOf(proxy, places_);
  btBroadphasePairArray& all = getOverlappingPairArray();
  for (int at : places_) cleanOverlappingPair(all[at], dispatcher);
}

void LayerBroadphase::AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, uint32_t layers,
                               const Visit& visit) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  auto each = [&](btBroadphaseProxy* proxy) { visit(proxy->m_clientObject); };
  CallEach<decltype(each)> call(*this, each);
  ForTrees(layers, [&](btDbvt& tree) { tree.collideTV(tree.m_root, box, call); });
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  auto each = [&](btBroadphaseProxy* proxy) { rayCallback.process(proxy); };
  CallEach<decltype(each)> call(*this, each);
  ForTrees(bulletLayers_, [&](btDbvt& tree) {
    tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                         rayCallback.m_lambda_max, aabbMin, aabbMax, stack_, call);
  });
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  auto each = [&](btBroadphaseProxy* proxy) { callback.process(proxy); };
  CallEach<decltype(each)> call(*this, each);
  ForTrees(~0u, [&](btDbvt& tree) { tree.collideTV(tree.m_root, box, call); });
}

void LayerBroadphase::Tidy() {
  for (btDbvt& tree : trees_)
    if (tree.m_root) tree.optimizeIncremental(1 + tree.m_leaves / 100);
}

}  // namespace engine
