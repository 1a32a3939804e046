/*
 * Pins down the rotation conventions of the math functions and the way Transform combines poses
 * through a hierarchy. The first tests turn known vectors by known angles in degrees and compare
 * within a tolerance. The hierarchy tests need a live Runtime, since they create objects, and
 * check reparenting, sibling order and cached world matrices. The cache test compares bit for bit
 * against a newly built chain, so there it is the route to the result that must match, not just
 * its rough value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Compares each component on its own, so a failure shows which axis is off.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConventions, EulerAnglesTurnForwardAsTheGameExpects) {
  struct Case {
    Vec3 euler, forward;
  };
  // Sine and cosine of 45 degrees, about 0.7071.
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
  // For {-45, 90, 0} the pitch takes (0, 0, 1) to (0, s, s), then the yaw swings the z part onto
  // x, giving (s, s, 0). The opposite order would give a different vector, so this case fixes the
  // order.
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
    // Compared as rotations, not number by number, because the getter may return other angles for
    // the same turn: -30 can't come back as it is, but 330 means the same.
    EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  EXPECT_NEAR(math::ToEuler(math::Euler({-45, 0, 0})).x, 315.f, 1e-3f);
}

TEST(MathConventions, LookRotationRotateTowardsAndSlerp) {
  // The direction isn't of unit length, while a rotated unit vector is, hence the normalised
  // expectation.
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
  // The parent's yaw of 90 turns the local (0, 0, 2) into (2, 0, 0), and adding its position (10,
  // 0, 0) gives 12 on x.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  // With true the local values are reworked so that the world pose stays. Without a parent they
  // must equal the old world values.
  child->transform()->SetParent(nullptr, true);
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  child->transform()->LookAt(Vec3(12, 0, 5));
  ExpectNear(child->transform()->forward(), {0, 0, 1});

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  // The former child was detached above, so a takes index 0 and b index 1.
  EXPECT_EQ(b->transform()->siblingIndex(), 1);
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
  EXPECT_THROW(parent->transform()->GetChild(2), std::out_of_range);
  EXPECT_EQ(parent->transform()->Find("a"), a->transform());
}

// Every node's cached world matrix, after any write to any node of a chain,
// equals the one a fresh chain with the same local values works out. Writes
// of the value already there (a rotation also as an unnormalised multiple)
// are mixed in, and still count for version().
TEST(TransformHierarchy, CachedWorldPosesFollowEveryWriteIncludingRepeats) {
  Runtime rt;
  // Builds three nodes, each the child of the one before, and returns them from root to leaf.
  auto chain = [](const char* name) {
    std::vector<Transform*> c;
    for (int i = 0; i < 3; ++i) {
      c.push_back(GameObject::Create(std::string(name) + std::to_string(i))->transform());
      if (i) c[i]->SetParent(c[i - 1], false);
    }
    return c;
  };
  std::vector<Transform*> live = chain("live");
  struct Write {
    int node;
    char what;  // p: position, r: rotation, s: scale
    Vec4 v;
  };
  const Quat turn = math::Euler(10, 30, 0);
  const Write writes[] = {
      {0, 'p', {1, 2, 3, 0}},         {1, 'r', {turn.x, turn.y, turn.z, turn.w}},
      {1, 'r', {2 * turn.x, 2 * turn.y, 2 * turn.z, 2 * turn.w}},  // the same, unnormalised
      {0, 'p', {1, 2, 3, 0}},         {2, 's', {2, 2, 2, 0}},
      {0, 'r', {0, 0.6f, 0, 0.8f}},   {1, 'p', {0, 0, 5, 0}},
      {2, 's', {2, 2, 2, 0}},         {1, 'r', {turn.x, turn.y, turn.z, turn.w}},
      {2, 'p', {-0.f, 1, 0, 0}},      {2, 'p', {0, 1, 0, 0}},
      {0, 'r', {0, 0.6f, 0, 0.8f}},   {0, 's', {1, 3, 1, 0}},
  };
  for (const Write& w : writes) {
    // Reading every matrix first fills the caches. Otherwise a write that failed to mark a
    // descendant as stale could go unnoticed, as its matrix would be worked out afresh anyway.
    for (Transform* t : live) (void)t->localToWorldMatrix();  // everything cached
    Transform* t = live[w.node];
    const uint32_t version = t->version();
    if (w.what == 'p') t->setLocalPosition(Vec3(w.v));
    // This Quat constructor takes w first, while the table stores x, y, z, w.
    if (w.what == 'r') t->setLocalRotation(Quat(w.v.w, w.v.x, w.v.y, w.v.z));
    if (w.what == 's') t->setLocalScale(Vec3(w.v));
    // The version rises by exactly one even when the value written is the one already there.
    EXPECT_EQ(t->version(), version + 1);

    std::vector<Transform*> fresh = chain("fresh");
    for (int i = 0; i < 3; ++i) {
      // Local values are read back from the live chain, not taken from the table, so both chains
      // start from what the setters really stored.
      fresh[i]->setLocalPosition(live[i]->localPosition());
      fresh[i]->setLocalRotation(live[i]->localRotation());
      fresh[i]->setLocalScale(live[i]->localScale());
    }
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("after a write to node " + std::to_string(w.node) + ", node " + std::to_string(i));
      const Mat4 a = live[i]->localToWorldMatrix(), b = fresh[i]->localToWorldMatrix();
      // A bitwise comparison tells -0 from 0, which == would not. The write of -0 on x followed by
      // 0 therefore shows whether the second write was wrongly skipped as a repeat.
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
      const Quat qa = live[i]->rotation(), qb = fresh[i]->rotation();
      EXPECT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0);
    }
  }
}

}  // namespace
