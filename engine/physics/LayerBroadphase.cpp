#include "engine/physics/LayerBroadphase.h"

namespace engine {

namespace {

// How much larger than its object a leaf's box is kept, so that an object
// moving a little does not move its leaf every step.
constexpr btScalar kLeafMargin = btScalar(0.1);

struct CallVisit : btDbvt::ICollide {
  explicit CallVisit(const LayerBroadphase::Visit& v) : visit(v) {}
  void Process(const btDbvtNode* leaf) override {
    visit(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
  }
  const LayerBroadphase::Visit& visit;
};

struct CallRay : btDbvt::ICollide {
  explicit CallRay(btBroadphaseRayCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  btBroadphaseRayCallback& callback;
};

struct CallAabb : btDbvt::ICollide {
  explicit CallAabb(btBroadphaseAabbCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
  btBroadphaseAabbCallback& callback;
};

}  // namespace

LayerBroadphase::LayerBroadphase(btScalar extent, unsigned room, LayersOf layersOf)
    : bt32BitAxisSweep3(btVector3(-extent, -extent, -extent), btVector3(extent, extent, extent), room, nullptr,
                        true),
      leaves_(room),
      layersOf_(layersOf) {}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = bt32BitAxisSweep3::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                            collisionFilterMask, dispatcher);
  const uint32_t layers = layersOf_(userPtr);
  Leaf& leaf = leaves_[proxy->getUid()];
  leaf.tree = std::popcount(layers) == 1 ? std::countr_zero(layers) : kShared;
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  leaf.node = trees_[leaf.tree].insert(box, proxy);
  return proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Leaf& leaf = leaves_[proxy->getUid()];
  if (leaf.node) trees_[leaf.tree].remove(leaf.node);
  leaf = Leaf();
  bt32BitAxisSweep3::destroyProxy(proxy, dispatcher);
}

void LayerBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  bt32BitAxisSweep3::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  Leaf& leaf = leaves_[proxy->getUid()];
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (!leaf.node || leaf.node->volume.Contain(box)) return;
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  trees_[leaf.tree].update(leaf.node, box);
}

void LayerBroadphase::AabbTest(const btVector3& aabbMin, const btVector3& aabbMax, uint32_t layers,
                               const Visit& visit) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  CallVisit call(visit);
  ForTrees(layers, [&](btDbvt& tree) { tree.collideTV(tree.m_root, box, call); });
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  CallRay call(rayCallback);
  ForTrees(~0u, [&](btDbvt& tree) {
    tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                         rayCallback.m_lambda_max, aabbMin, aabbMax, stack_, call);
  });
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  CallAabb call(callback);
  ForTrees(~0u, [&](btDbvt& tree) { tree.collideTV(tree.m_root, box, call); });
}

void LayerBroadphase::Tidy() {
  for (btDbvt& tree : trees_)
    if (tree.m_root) tree.optimizeIncremental(1 + tree.m_leaves / 100);
}

}  // namespace engine
