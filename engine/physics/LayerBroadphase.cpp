#include "engine/physics/LayerBroadphase.h"

namespace engine {

namespace {

// How much larger than its object a proxy's box is kept, in the pair sweep
// and in its tree alike, so that an object moving a little touches neither
// for several steps. Pairs and queries are tested exactly afterwards, so a
// larger box only brings a few more candidates.
constexpr btScalar kLeafMargin = btScalar(0.3);

// How far the sweep's quantised end points may lie beyond the box they came
// from: a step of the quantising and the rounding of the float sums behind
// it, which are coarse near the world's edge.
constexpr btScalar kSlack = btScalar(0.05);

// How far a ball's centre may move before its place among its group's
// centres is renewed.
constexpr btScalar kCenterSlack = btScalar(0.25);

// How many levels above a moving leaf may already hold its new box for the
// leaf to stay where it is in its tree.
constexpr int kRefitLevels = 3;

// Gives a leaf a new box. Where an ancestor a few levels up holds it, the
// leaf stays in place and only the nodes below that ancestor are refitted:
// a crowd's members move a little at a time, mostly within their own
// corner of the tree, and leaving and re-entering from the root walks the
// tree twice. Queries test every leaf they reach exactly, so the shape of a
// tree changes only how much of it they visit.
void Move(btDbvt& tree, btDbvtNode* leaf, btDbvtVolume& box) {
  btDbvtNode* up = leaf->parent;
  for (int level = 1; up && level < kRefitLevels && !up->volume.Contain(box); ++level) up = up->parent;
  if (!up || !up->volume.Contain(box)) {
    tree.update(leaf, box);
    return;
  }
  leaf->volume = box;
  for (btDbvtNode* n = leaf->parent; n != up; n = n->parent) Merge(n->childs[0]->volume, n->childs[1]->volume, n->volume);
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
    : SweepPrune(btVector3(-extent, -extent, -extent), btVector3(extent, extent, extent), room,
                 new LayerPairCache(this)),
      pairCache_(static_cast<LayerPairCache*>(getOverlappingPairCache())),
      leaves_(room),
      balls_(room),
      proxies_(room, nullptr),
      owners_(room),
      layersOf_(layersOf) {}

LayerBroadphase::~LayerBroadphase() { delete pairCache_; }

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  btBroadphaseProxy* proxy = SweepPrune::createProxy(box.Mins(), box.Maxs(), shapeType, userPtr,
                                                     collisionFilterGroup, collisionFilterMask, dispatcher);
  const uint32_t layers = layersOf_(userPtr);
  Leaf& leaf = leaves_[proxy->getUid()];
  leaf.tree = std::popcount(layers) == 1 ? std::countr_zero(layers) : kShared;
  const int id = proxy->getUid();
  leaf.box = box;
  leaf.node = trees_[leaf.tree].insert(box, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  proxies_[id] = proxy;
  const auto* object = static_cast<const btCollisionObject*>(userPtr);
  owners_[id] = object->getUserPointer();
  TakeBall(id, object);
  return proxy;
}

void LayerBroadphase::TakeBall(int id, const btCollisionObject* object) {
  LeaveGroup(id);
  Ball& ball = balls_[id];
  ball = Ball();
  if (object->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    ball.radius = static_cast<const btSphereShape*>(object->getCollisionShape())->getRadius();
    ball.center = object->getWorldTransform().getOrigin();
  }
  JoinGroup(id);
}

// Balls in the shared tree stay with its other leaves: it holds few.
void LayerBroadphase::JoinGroup(int id) {
  Ball& ball = balls_[id];
  const int tree = leaves_[id].tree;
  if (ball.radius < 0 || tree == kShared) {
    ball.group = kOther;
    ++others_[tree];
    return;
  }
  int at = -1;
  for (int g : groupsOf_[tree])
    if (groups_[g]->radius == ball.radius) at = g;
  if (at < 0) {
    if (freeGroups_.empty()) {
      at = static_cast<int>(groups_.size());
      groups_.push_back(std::make_unique<BallGroup>());
    } else {
      at = freeGroups_.back();
      freeGroups_.pop_back();
    }
    groups_[at]->tree = tree;
    groups_[at]->radius = ball.radius;
    groupsOf_[tree].push_back(at);
  }
  ball.group = at;
  ball.box = btDbvtVolume::FromCR(ball.center, kCenterSlack);
  ball.point = groups_[at]->centers.insert(ball.box, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
}

// An empty group goes back to the free list, so that radii that come and go
// leave no trail of groups to search.
void LayerBroadphase::LeaveGroup(int id) {
  Ball& ball = balls_[id];
  if (ball.group == kOther) {
    --others_[leaves_[id].tree];
  } else if (ball.group >= 0) {
    BallGroup& group = *groups_[ball.group];
    group.centers.remove(ball.point);
    if (!group.centers.m_root) {
      std::vector<int>& of = groupsOf_[group.tree];
      of.erase(std::find(of.begin(), of.end(), ball.group));
      freeGroups_.push_back(ball.group);
    }
  }
  ball.group = kNoGroup;
  ball.point = nullptr;
}

void LayerBroadphase::Reshaped(btBroadphaseProxy* proxy) {
  TakeBall(proxy->getUid(), static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const int id = proxy->getUid();
  // The sweep lets go of its pairs first, which are found by its leaf.
  SweepPrune::destroyProxy(proxy, dispatcher);
  LeaveGroup(id);
  Leaf& leaf = leaves_[id];
  if (leaf.node) trees_[leaf.tree].remove(leaf.node);
  leaf = Leaf();
  balls_[id] = Ball();
  proxies_[id] = nullptr;
  owners_[id] = nullptr;
}

void LayerBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  const int id = proxy->getUid();
  Ball& ball = balls_[id];
  if (ball.radius >= 0) {
    ball.center = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getWorldTransform().getOrigin();
    if (ball.point && !ball.box.Contain(btDbvtVolume::FromCR(ball.center, 0))) {
      ball.box = btDbvtVolume::FromCR(ball.center, kCenterSlack);
      Move(groups_[ball.group]->centers, ball.point, ball.box);
    }
  }
  Leaf& leaf = leaves_[id];
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (leaf.node && leaf.box.Contain(box)) return;
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  SweepPrune::setAabb(proxy, box.Mins(), box.Maxs(), dispatcher);
  leaf.box = box;
  if (leaf.node) Move(trees_[leaf.tree], leaf.node, leaf.box);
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

void LayerBroadphase::PairsOf(const btBroadphaseProxy* proxy, std::vector<int>& out) {
  out.clear();
  const Leaf& leaf = leaves_[proxy->getUid()];
  if (!leaf.node) return;
  // The box grown by the slack; a side at or past the world's edge, where the
  // sweep clamps, reaches out without end.
  btVector3 lo = leaf.box.Mins(), hi = leaf.box.Maxs();
  for (int i = 0; i < 3; ++i) {
    const btScalar bottom = m_worldAabbMin[i] + 1, top = m_worldAabbMax[i] - 1;
    lo[i] = std::min(lo[i], top);
    hi[i] = std::max(hi[i], bottom);
    lo[i] = lo[i] <= bottom ? -BT_LARGE_FLOAT : lo[i] - kSlack;
    hi[i] = hi[i] >= top ? BT_LARGE_FLOAT : hi[i] + kSlack;
  }
  near_.clear();
  auto each = [&](btBroadphaseProxy* other) {
    if (other != proxy && LayerPairCache::Meet(proxy, other)) near_.push_back(other);
  };
  CallEach<decltype(each)> call(*this, each);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  ForTrees(static_cast<uint32_t>(proxy->m_collisionFilterMask), [&](btDbvt& tree) { tree.collideTV(tree.m_root, box, call); });
  btBroadphasePairArray& all = pairCache_->getOverlappingPairArray();
  for (const btBroadphaseProxy* other : near_)
    if (btBroadphasePair* pair = pairCache_->findPair(const_cast<btBroadphaseProxy*>(proxy), const_cast<btBroadphaseProxy*>(other)))
      out.push_back(static_cast<int>(pair - &all[0]));
  std::sort(out.begin(), out.end());
}

void LayerPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  broadphase_->PairsOf(proxy, places_);
  btBroadphasePairArray& all = getOverlappingPairArray();
  for (int at : places_) cleanOverlappingPair(all[at], dispatcher);
}

// Bullet's walk removes a pair by moving the last one into its place, where
// it looks again.
void LayerPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  broadphase_->PairsOf(proxy, places_);
  btBroadphasePairArray& all = getOverlappingPairArray();
  for (int at : places_)
    while (at < all.size() && (all[at].m_pProxy0 == proxy || all[at].m_pProxy1 == proxy)) {
      btBroadphaseProxy* a = all[at].m_pProxy0;
      btBroadphaseProxy* b = all[at].m_pProxy1;
      removeOverlappingPair(a, b, dispatcher);
    }
}

void LayerBroadphase::Tidy() {
  for (btDbvt& tree : trees_)
    if (tree.m_root) tree.optimizeIncremental(1 + tree.m_leaves / 100);
  for (auto& group : groups_)
    if (group->centers.m_root) group->centers.optimizeIncremental(1 + group->centers.m_leaves / 100);
}

}  // namespace engine
