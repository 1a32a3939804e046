// The sweep against Bullet's 32-bit axis sweep, fed the same proxies and
// boxes: every call that reaches the pair cache (made and dropped pairs alike,
// with their arguments in order), the ids handed out, and the answers to its
// queries must be the same.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/SweepPrune.h"

namespace {

using engine::LayerPairCache;
using engine::SweepPrune;

constexpr btScalar kExtent = 40;  // small, so that some boxes lie past its edge
constexpr unsigned kRoom = 300;

struct Call {
  bool add;
  int a, b;
  bool operator==(const Call&) const = default;
};

// A pair cache that turns away pairs whose layers do not meet, as the
// broadphase's does, and notes every other call.
struct Recorder : btHashedOverlappingPairCache {
  std::vector<Call> calls;
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    if (!LayerPairCache::Meet(a, b)) return nullptr;
    calls.push_back({true, a->getUid(), b->getUid()});
    return btHashedOverlappingPairCache::addOverlappingPair(a, b);
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* d) override {
    if (!LayerPairCache::Meet(a, b)) return nullptr;
    calls.push_back({false, a->getUid(), b->getUid()});
    return btHashedOverlappingPairCache::removeOverlappingPair(a, b, d);
  }
};

struct Collect : btBroadphaseAabbCallback {
  std::vector<int> uids;
  bool process(const btBroadphaseProxy* proxy) override {
    uids.push_back(proxy->getUid());
    return true;
  }
};
struct CollectRay : btBroadphaseRayCallback {
  std::vector<int> uids;
  bool process(const btBroadphaseProxy* proxy) override {
    uids.push_back(proxy->getUid());
    return true;
  }
};

struct Pair {
  Recorder bulletCache, ourCache;
  bt32BitAxisSweep3 bullet{btVector3(-kExtent, -kExtent, -kExtent), btVector3(kExtent, kExtent, kExtent), kRoom,
                           &bulletCache, true};
  SweepPrune ours{btVector3(-kExtent, -kExtent, -kExtent), btVector3(kExtent, kExtent, kExtent), kRoom, &ourCache};
  struct Live {
    btBroadphaseProxy* bullet;
    btBroadphaseProxy* ours;
    bool moved = false;  // Bullet's sweep keeps a box from the first move on
  };
  std::vector<Live> live;

  void Make(const btVector3& lo, const btVector3& hi, int group, int mask) {
    btBroadphaseProxy* b = bullet.createProxy(lo, hi, 0, nullptr, group, mask, nullptr);
    btBroadphaseProxy* o = ours.createProxy(lo, hi, 0, nullptr, group, mask, nullptr);
    ASSERT_EQ(b->getUid(), o->getUid());
    live.push_back({b, o});
  }
  void Move(size_t i, const btVector3& lo, const btVector3& hi) {
    bullet.setAabb(live[i].bullet, lo, hi, nullptr);
    ours.setAabb(live[i].ours, lo, hi, nullptr);
    live[i].moved = true;
  }
  void Remove(size_t i) {
    bullet.destroyProxy(live[i].bullet, nullptr);
    ours.destroyProxy(live[i].ours, nullptr);
    live.erase(live.begin() + static_cast<long>(i));
  }
  void ExpectSame(const char* after) {
    ASSERT_EQ(ourCache.calls.size(), bulletCache.calls.size()) << after;
    for (size_t i = 0; i < ourCache.calls.size(); ++i) ASSERT_EQ(ourCache.calls[i], bulletCache.calls[i]) << after;
    ourCache.calls.clear();
    bulletCache.calls.clear();
    btBroadphasePairArray& a = ourCache.getOverlappingPairArray();
    btBroadphasePairArray& b = bulletCache.getOverlappingPairArray();
    ASSERT_EQ(a.size(), b.size()) << after;
    for (int i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].m_pProxy0->getUid(), b[i].m_pProxy0->getUid()) << after;
      ASSERT_EQ(a[i].m_pProxy1->getUid(), b[i].m_pProxy1->getUid()) << after;
    }
  }
  // The queries walk the first axis in order, so they show the order of the
  // ends, ties included.
  void ExpectSameQueries(const btVector3& lo, const btVector3& hi) {
    Collect b, o;
    bullet.aabbTest(lo, hi, b);
    ours.aabbTest(lo, hi, o);
    ASSERT_EQ(o.uids, b.uids);
    CollectRay rb, ro;
    bullet.rayTest(lo, hi, rb);
    ours.rayTest(lo, hi, ro);
    ASSERT_EQ(ro.uids, rb.uids);
    for (const Live& l : live) {
      if (!l.moved) continue;
      btVector3 blo, bhi, olo, ohi;
      bullet.getAabb(l.bullet, blo, bhi);
      ours.getAabb(l.ours, olo, ohi);
      ASSERT_EQ(blo, olo);
      ASSERT_EQ(bhi, ohi);
    }
  }
};

// How each world's boxes are laid out: how far apart their centres fall (on a
// grid, so that many ends tie), how far x reaches against z (a crowd along a
// road), and how often a box jumps across the world instead of stepping.
struct Layout {
  const char* name;
  btScalar spread;
  btScalar roadWidth;
  unsigned jumpEvery;
};

TEST(SweepPrune, CallsThePairCacheAsBulletsSweepDoes) {
  const Layout layouts[] = {
      {"a heap", 8, 8, 6},
      {"a road", 50, 3, 10},
      {"a wide field past the edges", 60, 60, 3},
  };
  for (const Layout& layout : layouts) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << layout.name << ", seed " << seed);
      auto pair = std::make_unique<Pair>();
      std::mt19937 rng(seed);
      auto grid = [&](btScalar span) { return btScalar(static_cast<int>(rng() % 41) - 20) * span / 20; };
      auto box = [&](btVector3& lo, btVector3& hi) {
        const btScalar sizes[] = {0, 0.25f, 0.5f, 1, 4};
        const btVector3 c(grid(layout.spread), grid(layout.roadWidth), grid(layout.roadWidth));
        for (int axis = 0; axis < 3; ++axis) {
          const btScalar h = sizes[rng() % 5];
          lo[axis] = c[axis] - h;
          hi[axis] = c[axis] + h;
        }
      };
      btVector3 lo, hi;
      std::vector<std::pair<btVector3, btVector3>> boxes;  // by place in `live`
      for (int step = 0; step < 2500; ++step) {
        const unsigned op = rng() % 16;
        const size_t n = pair->live.size();
        // Four layers; some proxies on none or on two, masks of every kind.
        const int groups[] = {1, 2, 4, 8, 1, 2, 0, 3};
        if (n < 30 || (op == 0 && n < kRoom - 4)) {
          box(lo, hi);
          pair->Make(lo, hi, groups[rng() % 8], static_cast<int>(rng() % 16));
          boxes.emplace_back(lo, hi);
          pair->ExpectSame("a proxy made");
        } else if (op == 1) {
          const size_t i = rng() % n;
          pair->Remove(i);
          boxes.erase(boxes.begin() + static_cast<long>(i));
          pair->ExpectSame("a proxy removed");
        } else if (op == 2) {
          // Gone and another made at once: it takes the id just freed.
          const size_t i = rng() % n;
          pair->Remove(i);
          boxes.erase(boxes.begin() + static_cast<long>(i));
          box(lo, hi);
          pair->Make(lo, hi, 1, 15);
          boxes.emplace_back(lo, hi);
          pair->ExpectSame("a proxy replaced");
        } else if (op == 3 && rng() % 8 == 0) {
          // Everything goes; the ids start again from the first.
          while (!pair->live.empty()) pair->Remove(pair->live.size() - 1);
          boxes.clear();
          pair->bullet.resetPool(nullptr);
          pair->ours.resetPool(nullptr);
          pair->ExpectSame("all removed");
        } else {
          const size_t i = rng() % n;
          if (op % layout.jumpEvery == 0) {
            box(lo, hi);  // across the world, as a pooled object coming back
          } else {
            lo = boxes[i].first;
            hi = boxes[i].second;
            btVector3 by(0, 0, 0);
            for (int axis = 0; axis < 3; ++axis)
              if (rng() % 2) by[axis] = btScalar(static_cast<int>(rng() % 9) - 4) / 4;
            lo += by;
            // Now and then it grows or shrinks on one side only.
            if (rng() % 4) hi += by;
            if (hi.x() < lo.x()) hi.setX(lo.x());
            if (hi.y() < lo.y()) hi.setY(lo.y());
            if (hi.z() < lo.z()) hi.setZ(lo.z());
          }
          pair->Move(i, lo, hi);
          boxes[i] = {lo, hi};
          pair->ExpectSame("a proxy moved");
        }
        if (step % 50 == 0 && !HasFatalFailure()) {
          box(lo, hi);
          pair->ExpectSameQueries(lo - btVector3(3, 3, 3), hi + btVector3(3, 3, 3));
        }
        if (HasFatalFailure()) {
          ADD_FAILURE() << "at step " << step;
          return;
        }
      }
    }
  }
}

}  // namespace
