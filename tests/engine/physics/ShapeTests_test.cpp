// The exact overlap test of two primitives, which trigger contacts rely on.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/ShapeTests.h"

namespace {

using engine::ShapeTests;

btTransform At(btScalar x, btScalar y, btScalar z) { return btTransform(btQuaternion::getIdentity(), {x, y, z}); }

struct Touch {
  const char* name;
  std::shared_ptr<btConvexShape> a, b;
  btTransform poseA, poseB;
  bool overlap;
};

// Contact exactly at the surface counts; a hair beyond it does not.
TEST(ShapeOverlap, TouchingCountsAndAGapDoesNot) {
  auto sphere = std::make_shared<btSphereShape>(1);
  auto capsuleY = std::make_shared<btCapsuleShape>(0.5f, 2);  // ends at y = +-1, reaches +-1.5
  auto capsuleX = std::make_shared<btCapsuleShapeX>(0.5f, 2);
  auto box = std::make_shared<btBoxShape>(btVector3(1, 2, 3));
  const btTransform turned(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), {0, 0, 0});
  // Across the box's edge at x = 1, y = 2: nearest to it halfway between two faces.
  auto across = [](btScalar gap) {
    btScalar a = gap / std::sqrt(btScalar(2));
    return btTransform(btQuaternion(btVector3(0, 0, 1), -SIMD_PI / 4), {1 + a, 2 + a, 0});
  };
  std::vector<Touch> cases = {
      {"spheres touching", sphere, sphere, At(0, 0, 0), At(2, 0, 0), true},
      {"spheres apart", sphere, sphere, At(0, 0, 0), At(2.01f, 0, 0), false},
      {"sphere on a capsule's end", sphere, capsuleY, At(0, 2.5f, 0), At(0, 0, 0), true},
      {"sphere beside a capsule's end", sphere, capsuleY, At(1.5f, 1.05f, 0), At(0, 0, 0), false},
      {"crossed capsules touching", capsuleY, capsuleX, At(0, 0, 0), At(0, 0, 1), true},
      {"crossed capsules apart", capsuleY, capsuleX, At(0, 0, 0), At(0, 0, 1.01f), false},
      {"parallel capsules side by side", capsuleY, capsuleY, At(0, 0, 0), At(0.99f, 1.5f, 0), true},
      {"capsule end to end", capsuleY, capsuleY, At(0, 0, 0), At(0, 3.02f, 0), false},
      {"capsule lying on a box", capsuleX, box, At(0, 2.5f, 0), At(0, 0, 0), true},
      {"capsule past a box's edge", capsuleX, box, At(2.3f, 2.45f, 0), At(0, 0, 0), false},
      {"capsule through a box", capsuleY, box, At(0.5f, 0, 0), At(0, 0, 0), true},
      {"capsule across a box's edge", capsuleX, box, across(0.45f), At(0, 0, 0), true},
      {"capsule clear of a box's edge", capsuleX, box, across(0.55f), At(0, 0, 0), false},
      {"boxes face to face", box, box, At(0, 0, 0), At(2, 0, 0), true},
      {"boxes apart", box, box, At(0, 0, 0), At(2.01f, 0, 0), false},
      {"a turned box reaching over", box, box, At(0, 0, 0), btTransform(turned.getBasis(), {2.99f, 0, 0}), true},
      {"a turned box short of it", box, box, At(0, 0, 0), btTransform(turned.getBasis(), {3.01f, 0, 0}), false},
  };
  for (const Touch& c : cases) {
    EXPECT_EQ(ShapeTests::Overlap(c.a.get(), c.poseA, c.b.get(), c.poseB), c.overlap) << c.name;
    EXPECT_EQ(ShapeTests::Overlap(c.b.get(), c.poseB, c.a.get(), c.poseA), c.overlap) << c.name << ", swapped";
  }
}

// Bullet's own distance between the two (negative when they overlap); its
// boxes have corners rounded by the collision margin.
btScalar BulletDistance(const btConvexShape* a, const btTransform& pa, const btConvexShape* b, const btTransform& pb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(a, b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = pa;
  in.m_transformB = pb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  return out.m_hasResult ? out.m_distance : BT_LARGE_FLOAT;
}

// Random poses of every pairing of the three kinds agree with Bullet's
// distance wherever it is clear of the rounded corners.
TEST(ShapeOverlap, AgreesWithBulletOnRandomPoses) {
  std::vector<std::pair<std::string, std::shared_ptr<btConvexShape>>> shapes = {
      {"sphere", std::make_shared<btSphereShape>(0.7f)},
      {"capsule", std::make_shared<btCapsuleShape>(0.4f, 1.6f)},
      {"capsuleZ", std::make_shared<btCapsuleShapeZ>(0.3f, 2.5f)},
      {"box", std::make_shared<btBoxShape>(btVector3(0.5f, 1.2f, 0.8f))},
      {"flat box", std::make_shared<btBoxShape>(btVector3(3, 0.05f, 2))},
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spread(-1.5f, 1.5f), unit(-1, 1), angle(0, SIMD_2_PI);
  auto pose = [&] {
    btVector3 axis(unit(rng), unit(rng), unit(rng));
    if (axis.length2() < 1e-4f) axis = {0, 1, 0};
    return btTransform(btQuaternion(axis.normalized(), angle(rng)), {spread(rng), spread(rng), spread(rng)});
  };
  for (auto& [nameA, a] : shapes)
    for (auto& [nameB, b] : shapes) {
      int overlaps = 0, apart = 0;
      for (int i = 0; i < 600; ++i) {
        btTransform pa = pose(), pb = pose();
        btScalar d = BulletDistance(a.get(), pa, b.get(), pb);
        if (std::abs(d) < 0.06f) continue;
        const bool overlap = ShapeTests::Overlap(a.get(), pa, b.get(), pb);
        ASSERT_EQ(overlap, d < 0) << nameA << " and " << nameB << " at case " << i << ", Bullet's distance " << d;
        ++(overlap ? overlaps : apart);
      }
      EXPECT_GT(overlaps, 20) << nameA << " and " << nameB;
      EXPECT_GT(apart, 20) << nameA << " and " << nameB;
    }
}

// The depth an overlap reports is how far the two may move before they
// part, so it is never more than Bullet's penetration depth (the least move
// that parts them; its boxes' corners are rounded by the margin); the gap of
// two apart is never more than their distance. Each pairing that reports
// them.
TEST(ShapeOverlap, TheDepthAndGapAreNoMoreThanBulletsDistance) {
  auto sphere = std::make_shared<btSphereShape>(0.7f);
  auto range = std::make_shared<btSphereShape>(3.f);
  auto capsule = std::make_shared<btCapsuleShape>(0.4f, 1.6f);
  auto box = std::make_shared<btBoxShape>(btVector3(0.5f, 1.2f, 0.8f));
  const std::vector<std::pair<std::shared_ptr<btConvexShape>, std::shared_ptr<btConvexShape>>> pairs = {
      {sphere, sphere}, {sphere, capsule}, {sphere, box}, {range, box}, {capsule, capsule}, {capsule, box}};
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> spread(-2.5f, 2.5f), unit(-1, 1), angle(0, SIMD_2_PI);
  auto pose = [&] {
    btVector3 axis(unit(rng), unit(rng), unit(rng));
    if (axis.length2() < 1e-4f) axis = {0, 1, 0};
    return btTransform(btQuaternion(axis.normalized(), angle(rng)), {spread(rng), spread(rng), spread(rng)});
  };
  for (auto& [a, b] : pairs) {
    int deep = 0, wide = 0;
    for (int i = 0; i < 1500; ++i) {
      btTransform pa = pose(), pb = pose();
      btScalar depth = -1, gap = -1;
      const bool overlap = ShapeTests::Overlap(a.get(), pa, b.get(), pb, &depth, &gap);
      ASSERT_GE(depth, 0);
      ASSERT_GE(gap, 0);
      const btScalar distance = BulletDistance(a.get(), pa, b.get(), pb);
      if (overlap) {
        if (depth > 0.1f) ++deep;
        ASSERT_LE(depth, -distance + 0.05f) << a->getName() << " and " << b->getName() << " at case " << i;
        ASSERT_EQ(gap, 0);
      } else {
        if (gap > 0.1f) ++wide;
        ASSERT_LE(gap, distance + 0.05f) << a->getName() << " and " << b->getName() << " at case " << i;
        ASSERT_EQ(depth, 0);
      }
    }
    EXPECT_GT(deep, 50) << a->getName() << " and " << b->getName();
    EXPECT_GT(wide, 50) << a->getName() << " and " << b->getName();
  }
}

}  // namespace
