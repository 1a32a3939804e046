#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConventions, EulerAnglesTurnForwardAsTheGameExpects) {
  struct Case {
    Vec3 euler, forward;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},       // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},      // positive pitch turns the nose down
      {{-45, 0, 0}, {0, s, s}},      // negative pitch looks up
      {{0, 0, 90}, {0, 0, 1}},       // roll keeps forward
      {{-45, 90, 0}, {s, s, 0}},     // pitch first, then yaw
  };
  for (const Case& c : cases) ExpectNear(math::Euler(c.euler) * Vec3(0, 0, 1), c.forward);
  // Roll is applied first: it turns up around forward.
  ExpectNear(math::Euler({0, 0, 90}) * Vec3(0, 1, 0), {-1, 0, 0});
}

TEST(MathConventions, EulerGetterReturnsAnglesInZeroTo360AndRoundTrips) {
  const Vec3 cases[] = {{-45, 0, 0}, {30, 200, 10}, {10, -30, -170}, {0, 359.5f, 0}, {80, 45, 0}};
  for (Vec3 e : cases) {
    Vec3 back = math::ToEuler(math::Euler(e));
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.f);
      EXPECT_LT(a, 360.f);
    }
    EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  EXPECT_NEAR(math::ToEuler(math::Euler({-45, 0, 0})).x, 315.f, 1e-3f);
}

TEST(MathConventions, LookRotationRotateTowardsAndSlerp) {
  ExpectNear(math::LookRotation({1, 0, 1}) * Vec3(0, 0, 1), math::Normalized({1, 0, 1}));
  ExpectNear(math::LookRotation({0, 0, 1}) * Vec3(0, 1, 0), {0, 1, 0});
  Quat from = math::Euler(0, 0, 0), to = math::Euler(0, 90, 0);
  EXPECT_NEAR(math::Angle(from, math::RotateTowards(from, to, 30)), 30, 1e-3);
  EXPECT_NEAR(math::Angle(from, math::RotateTowards(from, to, 200)), 90, 1e-3);  // never overshoots
  EXPECT_NEAR(math::Angle(from, math::Slerp(from, to, 0.5f)), 45, 1e-3);
}

TEST(TransformHierarchy, WorldPoseComposesAndReparentingKeepsTheWorldPose) {
  Runtime rt;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  parent->transform()->setPosition({10, 0, 0});
  parent->transform()->setEulerAngles({0, 90, 0});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->setLocalPosition({0, 0, 2});
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  child->transform()->SetParent(nullptr, true);
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  child->transform()->LookAt(Vec3(12, 0, 5));
  ExpectNear(child->transform()->forward(), {0, 0, 1});

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  EXPECT_EQ(b->transform()->siblingIndex(), 1);
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
  EXPECT_THROW(parent->transform()->GetChild(2), std::out_of_range);
  EXPECT_EQ(parent->transform()->Find("a"), a->transform());
}

}  // namespace
