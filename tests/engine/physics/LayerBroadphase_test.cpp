// The broadphase's pairs against Bullet's own sweep and prune with its own
// pair cache, fed the same boxes: the same pairs in the same order of the
// pair cache (the order the dispatcher, and so the manifolds and the solver,
// meet them in) after every proxy made, moved or removed, though a removed
// proxy's pairs are found through the layer trees.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/LayerBroadphase.h"

namespace {

using engine::LayerBroadphase;
using engine::LayerPairCache;

constexpr btScalar kExtent = 40;  // small, so that some boxes lie past its edge
constexpr unsigned kRoom = 256;
constexpr btScalar kMargin = btScalar(0.3);  // the broadphase's own, which the sweep here is fed

// The sweep's pair cache with the broadphase's layer filter.
struct SweepCache : btHashedOverlappingPairCache {
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    return LayerPairCache::Meet(a, b) ? btHashedOverlappingPairCache::addOverlappingPair(a, b) : nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* d) override {
    return LayerPairCache::Meet(a, b) ? btHashedOverlappingPairCache::removeOverlappingPair(a, b, d) : nullptr;
  }
};

// The layers ride on the object's user index.
uint32_t LayersOf(const void* client) {
  return static_cast<uint32_t>(static_cast<const btCollisionObject*>(client)->getUserIndex());
}

struct Both {
  LayerBroadphase ours{kExtent, kRoom, &LayersOf};
  SweepCache* sweepCache = new SweepCache();
  bt32BitAxisSweep3 sweep{btVector3(-kExtent, -kExtent, -kExtent), btVector3(kExtent, kExtent, kExtent), kRoom,
                          sweepCache, true};
  btSphereShape shape{1};
  struct Object {
    std::unique_ptr<btCollisionObject> object;
    btBroadphaseProxy* ours = nullptr;
    btBroadphaseProxy* sweep = nullptr;
    btDbvtVolume box;  // as the sweep holds it
  };
  std::vector<Object> objects;

  ~Both() { delete sweepCache; }

  void Make(const btVector3& lo, const btVector3& hi, int group, int mask) {
    Object o;
    o.object = std::make_unique<btCollisionObject>();
    o.object->setCollisionShape(&shape);
    o.object->setUserIndex(group);
    o.box = btDbvtVolume::FromMM(lo, hi);
    o.box.Expand(btVector3(kMargin, kMargin, kMargin));
    o.ours = ours.createProxy(lo, hi, SPHERE_SHAPE_PROXYTYPE, o.object.get(), group, mask, nullptr);
    o.sweep = sweep.createProxy(o.box.Mins(), o.box.Maxs(), SPHERE_SHAPE_PROXYTYPE, o.object.get(), group, mask,
                                nullptr);
    objects.push_back(std::move(o));
  }
  // As the broadphase does: a box that still fits in the one held is kept.
  void Move(Object& o, const btVector3& lo, const btVector3& hi) {
    ours.setAabb(o.ours, lo, hi, nullptr);
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    if (o.box.Contain(box)) return;
    box.Expand(btVector3(kMargin, kMargin, kMargin));
    o.box = box;
    sweep.setAabb(o.sweep, box.Mins(), box.Maxs(), nullptr);
  }
  // As the collision world removes an object: its pairs cleaned, then gone.
  void Remove(size_t i) {
    Object& o = objects[i];
    ours.getOverlappingPairCache()->cleanProxyFromPairs(o.ours, nullptr);
    ours.destroyProxy(o.ours, nullptr);
    sweepCache->cleanProxyFromPairs(o.sweep, nullptr);
    sweep.destroyProxy(o.sweep, nullptr);
    objects.erase(objects.begin() + static_cast<long>(i));
  }

  void ExpectSamePairs(const char* after) {
    btBroadphasePairArray& a = ours.getOverlappingPairCache()->getOverlappingPairArray();
    btBroadphasePairArray& b = sweepCache->getOverlappingPairArray();
    ASSERT_EQ(a.size(), b.size()) << after;
    for (int i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].m_pProxy0->getUid(), b[i].m_pProxy0->getUid()) << after << ", pair " << i;
      ASSERT_EQ(a[i].m_pProxy1->getUid(), b[i].m_pProxy1->getUid()) << after << ", pair " << i;
    }
  }
};

// Boxes on a few spots and sizes, so that many share end points; some cross
// or lie past the world's edge, where the sweep clamps them.
struct Boxes {
  std::mt19937 rng;
  explicit Boxes(unsigned seed) : rng(seed) {}
  btScalar Coordinate(btScalar span) { return btScalar(static_cast<int>(rng() % 41) - 20) * span / 20; }
  void Box(btVector3& lo, btVector3& hi, btScalar span) {
    const btScalar sizes[] = {0.1f, 0.5f, 1, 3, 12};
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar c = Coordinate(span), h = sizes[rng() % 5];
      lo[axis] = c - h;
      hi[axis] = c + h;
    }
  }
};

TEST(LayerBroadphase, PairsAsTheSweepPairsThemInTheSameOrder) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    Both both;
    Boxes boxes(seed);
    auto& rng = boxes.rng;
    btVector3 lo, hi;
    for (int step = 0; step < 3000; ++step) {
      const unsigned op = rng() % 20;
      if (both.objects.size() < 20 || (op == 0 && both.objects.size() < kRoom - 8)) {
        boxes.Box(lo, hi, rng() % 8 == 0 ? kExtent * 1.5f : 10);
        // Three layers; a few objects on none or on two.
        const int groups[] = {1, 2, 4, 1, 2, 4, 0, 3};
        const int group = groups[rng() % 8];
        const int mask = static_cast<int>(rng() % 8);
        both.Make(lo, hi, group, mask);
        both.ExpectSamePairs("a proxy made");
      } else if (op == 1) {
        both.Remove(rng() % both.objects.size());
        both.ExpectSamePairs("a proxy removed");
      } else if (op == 2) {
        // Made and gone at once, as a shot that hits at its first step.
        boxes.Box(lo, hi, 10);
        both.Make(lo, hi, 1, 7);
        both.Remove(both.objects.size() - 1);
        both.ExpectSamePairs("a proxy made and removed");
      } else {
        Both::Object& o = both.objects[rng() % both.objects.size()];
        lo = o.box.Mins() + btVector3(kMargin, kMargin, kMargin);
        hi = o.box.Maxs() - btVector3(kMargin, kMargin, kMargin);
        if (op < 5) {
          // A jump across the world, as a pooled object that comes back.
          boxes.Box(lo, hi, rng() % 4 == 0 ? kExtent * 1.5f : kExtent);
        } else {
          // A step along one axis or several, now and then far enough to
          // leave the box held.
          const btScalar reach = op < 8 ? btScalar(1.5) : btScalar(0.4);
          btVector3 by(0, 0, 0);
          for (int axis = 0; axis < 3; ++axis)
            if (rng() % 2) by[axis] = btScalar(static_cast<int>(rng() % 21) - 10) * reach / 10;
          lo += by;
          hi += by;
        }
        both.Move(o, lo, hi);
        both.ExpectSamePairs("a proxy moved");
      }
      if (testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed << ", step " << step;
        return;
      }
    }
  }
}

// The pairs the broadphase has of a proxy, by their places in the cache, are
// the ones the cache holds.
TEST(LayerBroadphase, FindsEveryPairOfAProxy) {
  Both both;
  Boxes boxes(11);
  btVector3 lo, hi;
  for (int i = 0; i < 120; ++i) {
    boxes.Box(lo, hi, 10);
    both.Make(lo, hi, 1, 1);
  }
  btBroadphasePairArray& all = both.ours.getOverlappingPairCache()->getOverlappingPairArray();
  ASSERT_GT(all.size(), 100);
  std::vector<int> places;
  for (const Both::Object& o : both.objects) {
    both.ours.PairsOf(o.ours, places);
    std::vector<int> expected;
    for (int i = 0; i < all.size(); ++i)
      if (all[i].m_pProxy0 == o.ours || all[i].m_pProxy1 == o.ours) expected.push_back(i);
    EXPECT_EQ(places, expected);
  }
}

}  // namespace
