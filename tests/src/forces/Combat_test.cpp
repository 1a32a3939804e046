// The rules every unit controller shares: the damage rule, the accuracy and
// splash bands at their boundaries, the nearest-target step and the latch.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/Runtime.h"
#include "forces/Combat.h"
#include "forces/UpgradesManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

TEST(DamageRule, ArmourLessPenetrationWithTheFloorOf2Point5) {
  struct Case {
    float hit, armor;
    int penetration;
    float taken;
  } cases[] = {
      {5, 10, 4, 2.5f},  // 5 - 6 < 0: the floor
      {6, 10, 4, 0},     // exactly 0 is no floor case
      {7, 10, 4, 1},
      {20, 3, 5, 20},    // penetration above armour: the whole hit
      {1, 0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(combat::DamageAfterArmor(c.hit, c.armor, c.penetration), c.taken)
        << c.hit << " against armour " << c.armor << ", penetration " << c.penetration;
}

TEST(AccuracyBands, SureBelowAThirdThenHalfThenOneInFive) {
  // Range 30: sure below 10, a miss for v <= 0.5 below 20, for v <= 0.8 beyond.
  struct Case {
    float distance, v;
    bool misses;
  } cases[] = {
      {9.99f, 0.0f, false}, {10, 0.5f, true},   {10, 0.51f, false}, {19.99f, 0.5f, true},
      {19.99f, 0.6f, false}, {20, 0.8f, true},  {20, 0.81f, false}, {500, 0.8f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(combat::Misses(c.distance, 30, c.v), c.misses) << "distance " << c.distance << ", v " << c.v;
  // Without a range every shot is in the far band.
  EXPECT_TRUE(combat::Misses(0, 0, 0.8f));
  EXPECT_FALSE(combat::Misses(0, 0, 0.81f));
}

TEST(AccuracyBands, AimPointIsTwoAboveTheTargetOrSpreadByUpTo10) {
  Random::Seed(7);
  const Vec3 target(100, 0, 50);
  EXPECT_EQ(combat::AimPoint(target, 1, 30), Vec3(100, 2, 50));
  int spread = 0;
  for (int i = 0; i < 400; ++i) {
    Vec3 p = combat::AimPoint(target, 25, 30);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_LE(std::abs(p.x - 100), 10);
    EXPECT_LE(std::abs(p.z - 50), 10);
    if (p != Vec3(100, 2, 50)) ++spread;
  }
  EXPECT_NEAR(spread / 400.0, 0.8, 0.07);
}

TEST(SplashBands, ThirdHalfAndWholeRadius) {
  struct Case {
    float distance;
    int band;
  } cases[] = {{0, 1}, {2.99f, 1}, {3, 2}, {4.49f, 2}, {4.5f, 3}, {8.99f, 3}, {9, 0}, {10, 0}};
  for (const Case& c : cases) EXPECT_EQ(combat::SplashBand(c.distance, 9), c.band) << "distance " << c.distance;
}

// The two orders of the shot step: a unit's timer has run before the step
// and is kept while the gun is off aim; an enemy's waits while it reloads.
TEST(ShotStep, UnitsShootWhenDueAimedAndLoadedEnemiesReloadBeforeTheTimerRuns) {
  using combat::Turn;
  struct Case {
    float elapsed;
    int magazine;
    bool aimed;
    Turn unit;
    float unitAfter;
    Turn enemy;
    float enemyAfter;  // after a step of 0.1
  } cases[] = {
      {1.0f, 3, true, Turn::Shoot, 0, Turn::Shoot, 0},
      {0.5f, 3, true, Turn::Wait, 0.5f, Turn::Wait, 0.6f},
      {0.95f, 3, true, Turn::Wait, 0.95f, Turn::Shoot, 0},
      {1.0f, 3, false, Turn::Wait, 1.0f, Turn::Shoot, 0},
      {1.0f, 0, true, Turn::Reload, 1.0f, Turn::Reload, 1.0f},
      {0.5f, 0, false, Turn::Reload, 0.5f, Turn::Reload, 0.5f},
  };
  for (const Case& c : cases) {
    float unitTimer = c.elapsed, enemyTimer = c.elapsed;
    EXPECT_EQ(combat::FireTurn(unitTimer, 1, c.magazine, c.aimed), c.unit) << c.elapsed << " " << c.magazine;
    EXPECT_FLOAT_EQ(unitTimer, c.unitAfter) << c.elapsed << " " << c.magazine;
    EXPECT_EQ(combat::EnemyFireTurn(enemyTimer, 0.1f, 1, c.magazine), c.enemy) << c.elapsed << " " << c.magazine;
    EXPECT_FLOAT_EQ(enemyTimer, c.enemyAfter) << c.elapsed << " " << c.magazine;
  }
}

struct TargetListTest : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  GameObject* At(float x) {
    GameObject* g = GameObject::Create("T");
    g->transform()->setPosition({x, 0, 0});
    return g;
  }
};

TEST_F(TargetListTest, NearestSkipsMissingEntriesAndTheFirstOfEqualsWins) {
  GameObject* gone = At(1);
  combat::TargetList list = {gone, At(5), At(-3), At(3), At(8)};
  Destroy(gone);
  rt.Step();
  EXPECT_EQ(combat::NearestEntry(list, Vec3(0)), 2);  // -3 comes before +3
  auto farOnly = [](GameObject& g) { return g.transform()->position().x > 4; };
  EXPECT_EQ(combat::NearestEntry(list, Vec3(0), farOnly), 1);
  EXPECT_EQ(combat::NearestEntry({}, Vec3(0)), -1);
  // Squared distances one step apart whose roots round to the same distance:
  // equally near, so the first still wins.
  GameObject* first = At(3);
  GameObject* second = At(3);
  first->transform()->setPosition({3, 0.0012f, 0});
  second->transform()->setPosition({3, 0.0009f, 0});
  EXPECT_EQ(combat::NearestEntry({first, second}, Vec3(0)), 0);
  // The test (a ray, in the game) is asked nearest first, until one passes.
  std::vector<float> asked;
  auto record = [&](GameObject& g) {
    asked.push_back(g.transform()->position().x);
    return g.transform()->position().x > 4;
  };
  EXPECT_EQ(combat::NearestEntry(list, Vec3(0), record), 1);
  EXPECT_EQ(asked, (std::vector<float>{-3, 3, 5}));
}

TEST_F(TargetListTest, FirstEntryDropsAnInactiveOrMissingHead) {
  GameObject* off = At(1);
  off->SetActive(false);
  GameObject* on = At(2);
  combat::TargetList list = {off, on};
  EXPECT_EQ(combat::TakeFirstEntry(list), nullptr);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(combat::TakeFirstEntry(list), on);
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(TargetListTest, LatchTakesOneOwnedKeyPerCallInOrder) {
  auto* um = GameObject::Create("U")->AddComponent<UpgradesManager>();
  um->upgradesDic = {{"AI0", true}, {"AI1", false}, {"AI2", true}};
  bool a0 = false, a1 = false, a2 = false;
  EXPECT_EQ(combat::LatchFirst(um, {{"AI0", &a0}, {"AI1", &a1}, {"AI2", &a2}}), 0);
  EXPECT_EQ(combat::LatchFirst(um, {{"AI0", &a0}, {"AI1", &a1}, {"AI2", &a2}}), 2);
  EXPECT_EQ(combat::LatchFirst(um, {{"AI0", &a0}, {"AI1", &a1}, {"AI2", &a2}}), -1);
  EXPECT_TRUE(a0 && !a1 && a2);
  EXPECT_EQ(combat::LatchFirst(nullptr, {{"AI1", &a1}}), -1);
}

}  // namespace
