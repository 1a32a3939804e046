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

// Rays among lone spheres, against each object tried in turn: the nearest
// hit found by the broadphase's search is the true nearest, whether the ray
// starts well inside many spheres, on a surface, just outside one or in the
// open, through crowds of spheres that move a little or jump, grow or shrink
// into another radius, nest round one centre, come and go; and on a layer
// where spheres share the tree with a box.
struct Lone {
  LayerBroadphase broadphase{kExtent, kRoom, &LayersOf};
  struct Object {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    btBroadphaseProxy* proxy = nullptr;
    int made = 0;  // creation order
  };
  std::vector<Object> objects;
  int made = 0;

  static btVector3 Half(const Object& o) {
    if (o.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      const btScalar r = static_cast<btSphereShape*>(o.shape.get())->getRadius();
      return btVector3(r, r, r);
    }
    return static_cast<btBoxShape*>(o.shape.get())->getHalfExtentsWithMargin();
  }
  void Make(const btVector3& at, btCollisionShape* shape, int layers) {
    Object o;
    o.object = std::make_unique<btCollisionObject>();
    o.shape.reset(shape);
    o.object->setCollisionShape(shape);
    o.object->setUserIndex(layers);
    o.object->getWorldTransform().setOrigin(at);
    o.made = made++;
    const btVector3 half = Half(o);
    o.proxy = broadphase.createProxy(at - half, at + half, shape->getShapeType(), o.object.get(), layers, 0, nullptr);
    objects.push_back(std::move(o));
  }
  void Move(Object& o, const btVector3& at) {
    o.object->getWorldTransform().setOrigin(at);
    const btVector3 half = Half(o);
    broadphase.setAabb(o.proxy, at - half, at + half, nullptr);
  }
  void Reshape(Object& o, btScalar radius) {
    o.shape = std::make_unique<btSphereShape>(radius);
    o.object->setCollisionShape(o.shape.get());
    broadphase.Reshaped(o.proxy);
    Move(o, o.object->getWorldTransform().getOrigin());
  }
  void Remove(size_t i) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(objects[i].proxy, nullptr);
    broadphase.destroyProxy(objects[i].proxy, nullptr);
    objects.erase(objects.begin() + static_cast<long>(i));
  }

  // Where the ray meets the object within `length`: never for one it starts
  // inside.
  static bool Hit(const Object& o, const btVector3& from, const btVector3& dir, btScalar length, btScalar& t) {
    const btVector3 c = o.object->getWorldTransform().getOrigin();
    if (o.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      const btScalar r = static_cast<btSphereShape*>(o.shape.get())->getRadius();
      const btVector3 oc = from - c;
      const btScalar b = oc.dot(dir), cc = oc.length2() - r * r;
      if (cc <= 0 || b * b - cc < 0) return false;
      t = -b - std::sqrt(b * b - cc);
      return t >= 0 && t <= length;
    }
    const btVector3 half = Half(o);
    btScalar lambda = 1;
    btVector3 normal;
    const btVector3 off = (from - c).absolute() - half;
    if (off.x() <= 0 && off.y() <= 0 && off.z() <= 0) return false;
    if (!btRayAabb(from, from + dir * length, c - half, c + half, lambda, normal)) return false;
    t = lambda * length;
    return true;
  }
  struct Found {
    int made = -1;
    btScalar t = 0;
  };
  static void Keep(Found& best, const Object& o, btScalar t) {
    if (best.made < 0 || t < best.t || (t == best.t && o.made < best.made)) best = {o.made, t};
  }
  Found Search(const btVector3& from, const btVector3& dir, btScalar length, uint32_t layers) {
    Found best;
    broadphase.RayTestNearest(from, from + dir * length, layers, [&](void* client) {
      for (const Object& o : objects) {
        if (o.object.get() != client) continue;
        btScalar t;
        if (Hit(o, from, dir, length, t)) Keep(best, o, t);
      }
      return best.made < 0 ? length : best.t;
    });
    return best;
  }
  Found Every(const btVector3& from, const btVector3& dir, btScalar length, uint32_t layers) {
    Found best;
    for (const Object& o : objects) {
      btScalar t;
      if ((static_cast<uint32_t>(o.object->getUserIndex()) & layers) && Hit(o, from, dir, length, t)) Keep(best, o, t);
    }
    return best;
  }
};

TEST(LayerBroadphase, NearestRayHitAmongSpheresIsTheTrueNearest) {
  const btScalar radii[] = {3, 6, 6, 6, btScalar(6.5), btScalar(0.4)};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    Lone lone;
    std::mt19937 rng(seed);
    auto uniform = [&](btScalar lo, btScalar hi) {
      return lo + (hi - lo) * btScalar(rng() % 10001) / btScalar(10000);
    };
    auto spot = [&] { return btVector3(uniform(-25, 25), uniform(-1, 1), uniform(-25, 25)); };
    auto layer = [&] { return rng() % 4 == 0 ? 2 : 1; };
    for (int i = 0; i < 160; ++i) lone.Make(spot(), new btSphereShape(radii[rng() % 6]), layer());
    // Nested round one centre, twice over at one radius.
    for (btScalar r : {1, 2, 3, 3, 6, 9}) lone.Make(btVector3(5, 0, 5), new btSphereShape(r), 1);
    // Layer 4 shares its tree with a box.
    for (int i = 0; i < 12; ++i) lone.Make(spot(), new btSphereShape(radii[rng() % 6]), 4);
    lone.Make(btVector3(0, 0, 0), new btBoxShape(btVector3(4, 1, 4)), 4);
    int hits = 0;
    for (int step = 0; step < 1500; ++step) {
      Lone::Object& o = lone.objects[rng() % lone.objects.size()];
      const unsigned op = rng() % 10;
      const bool ball = o.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
      if (op < 4) {
        btVector3 at = o.object->getWorldTransform().getOrigin();
        at += btVector3(uniform(-0.2f, 0.2f), 0, uniform(-0.2f, 0.2f)) * (op == 0 ? 10 : 1);
        lone.Move(o, at);
      } else if (op == 4 && ball) {
        lone.Reshape(o, rng() % 3 == 0 ? uniform(1, 7) : radii[rng() % 6]);
      } else if (op == 5 && lone.objects.size() > 100) {
        lone.Remove(rng() % (lone.objects.size() - 1));
      } else if (op == 6) {
        lone.Make(spot(), new btSphereShape(radii[rng() % 6]), layer());
      }
      // From the centre of a sphere, just inside, on or just outside its
      // surface, or anywhere.
      const Lone::Object& near = lone.objects[rng() % lone.objects.size()];
      const btVector3 c = near.object->getWorldTransform().getOrigin();
      const btVector3 dir = btVector3(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)).normalized();
      const btVector3 side = btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized();
      const btScalar r = Lone::Half(near).x();
      const btScalar offsets[] = {0, r * btScalar(0.99), r, r * btScalar(1.0001), r + btScalar(0.05)};
      const btVector3 from = rng() % 6 == 5 ? spot() : c + side * offsets[rng() % 5];
      const btScalar lengths[] = {btScalar(0.12), 2, 60};
      const btScalar length = lengths[rng() % 3];
      const uint32_t layers = rng() % 3 == 0 ? 4u : rng() % 2 ? 1u : 7u;
      // And along an axis, where the ray's slabs are parallel to two axes.
      const btVector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
      for (const btVector3& along : {dir, axes[step % 6]}) {
        const Lone::Found got = lone.Search(from, along, length, layers);
        const Lone::Found want = lone.Every(from, along, length, layers);
        ASSERT_EQ(got.made, want.made) << "seed " << seed << ", step " << step;
        if (want.made >= 0) {
          ++hits;
          ASSERT_EQ(got.t, want.t) << "seed " << seed << ", step " << step;
        }
      }
    }
    EXPECT_GT(hits, 300) << "seed " << seed;
  }
}

}  // namespace
