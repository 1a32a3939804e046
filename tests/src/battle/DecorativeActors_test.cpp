// Background life: the mechanics' depot, the landing craft and the menu's
// soldiers, on small templates of the test fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/LandingCraftSpawner.h"
#include "battle/MechanicController.h"
#include "battle/MechanicSpawner.h"
#include "battle/MenuUnit.h"
#include "battle/MoveForward.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Decor : ::testing::Test {
  // The options are built in a lambda called on the spot, because the runtime must get its content
  // folder at construction.
  Runtime rt{[] {
    RuntimeOptions o;
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/battle/content";
    return o;
  }()};
  // Templates are unloaded once after the last test of the suite, so the tests share them and must
  // not change them.
  static void TearDownTestSuite() { Templates::UnloadAll(); }

  // A depot at the origin with `n` work points 100 away in distinct
  // directions; the fixture's mechanics stand still, so they stay on the way.
  MechanicSpawner* Depot(int n, int numberOfSpawns, int waitUntilSpawn, float between = 0) {
    GameObject* depot = GameObject::Create("Depot");
    auto* s = depot->AddComponent<MechanicSpawner>();
    // Point i lies at the angle i / n of a full circle, so a mechanic's heading later tells which
    // point it was given.
    for (int i = 0; i < n; ++i) {
      float a = 2 * math::kPi * i / n;
      GameObject* p = GameObject::Create("Point" + std::to_string(i));
      p->transform()->setPosition(Vec3(100 * std::cos(a), 0, 100 * std::sin(a)));
      s->points.emplace_back(p->transform());
    }
    // The fields are filled after the component is added, so callers must not run a frame before
    // Depot returns.
    s->t = Templates::Get("DecorMechanic")->GetComponent<MechanicController>();
    s->numberOfSpawns = numberOfSpawns;
    s->waitUntilSpawn = waitUntilSpawn;
    s->waitTimeBetweenEverySpawn = between;
    return s;
  }
  // Counts the mechanics of every depot in the scene, which is why loops below clear up between
  // rounds.
  static int Mechanics() { return static_cast<int>(FindObjectsOfType<MechanicController>().size()); }

  LandingCraftSpawner* Sea(bool reverse, float crossingTime = 60) {
    GameObject* sea = GameObject::Create("Sea");
    // With a distanceRange of 6, a z of 50 gives the launch band from 44 to 56 that the tests
    // check.
    sea->transform()->setPosition(Vec3(0, 0, 50));
    auto* s = sea->AddComponent<LandingCraftSpawner>();
    s->t = Templates::Get("DecorCraft")->GetComponent<MoveForward>();
    // The upper bound is exclusive, so 3 means exactly two craft in a wave.
    s->numberOfSpawns = 3;
    s->waitUntilSpawn = 5;
    s->distanceRange = 6;
    s->reverse = reverse;
    s->crossingTime = crossingTime;
    return s;
  }
  static std::vector<MoveForward*> Craft() { return FindObjectsOfType<MoveForward>(); }
};

// Both cases fit a head start of 10 s on the first wait: 5 s is already over at the first frame,
// while 25 s leaves 15.
TEST_F(Decor, BatchesLeaveAtTheFirstFrameOrAfterTheRestOfTheirWaitThenEveryWait) {
  struct Case {
    int wait;
    float before, after;  // the first batch is out between these times
  };
  for (Case c : {Case{5, 0, 0.4f}, Case{25, 14.9f, 15.35f}}) {
    MechanicSpawner* s = Depot(6, 3, c.wait);
    if (c.before > 0) {
      rt.RunFor(c.before, 0.05f);
      EXPECT_EQ(Mechanics(), 0) << c.wait;
    }
    rt.RunFor(c.after - c.before, 0.05f);
    EXPECT_EQ(Mechanics(), 2) << c.wait;
    // Stops shortly before a full wait has passed since the first batch; the 0.6 s after it carry
    // the clock over that mark. With a wait of 5 these are about 4.8 s and 5.4 s.
    rt.RunFor(c.wait - 0.6f, 0.05f);
    EXPECT_EQ(Mechanics(), 2) << c.wait;
    rt.RunFor(0.6f, 0.05f);
    EXPECT_EQ(Mechanics(), 4) << c.wait;
    // The old depot would keep sending mechanics into the next case's count; the frame at the end
    // lets the removals take effect.
    Destroy(s->gameObject());
    for (MechanicController* m : FindObjectsOfType<MechanicController>()) Destroy(m->gameObject());
    rt.Step();
  }
}

TEST_F(Decor, BatchSizesRunFromTwoToOneBelowNumberOfSpawns) {
  struct Case {
    int numberOfSpawns;
    std::set<int> sizes;
  };
  for (const Case& c : {Case{3, {2}}, Case{5, {2, 3, 4}}}) {
    std::set<int> seen;
    // Fixed seeds make the draws repeatable, and forty of them are enough for each possible size
    // to turn up.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      Random::Seed(seed);
      // A wait of 9 sends the first batch at once and keeps the second well outside the 0.4 s
      // measured.
      MechanicSpawner* s = Depot(6, c.numberOfSpawns, 9);
      rt.RunFor(0.4f, 0.05f);
      seen.insert(Mechanics());
      Destroy(s->gameObject());
      for (MechanicController* m : FindObjectsOfType<MechanicController>()) Destroy(m->gameObject());
      rt.Step();
    }
    EXPECT_EQ(seen, c.sizes) << c.numberOfSpawns;
  }
}

TEST_F(Decor, MechanicsOfOneBatchHeadForDistinctPointsTurnedFromTheTemplate) {
  Random::Seed(7);
  Depot(6, 7, 9);  // batches of 2 to 6: every point may be taken
  rt.RunFor(0.5f, 0.05f);
  ASSERT_GE(Mechanics(), 2);
  std::set<int> points;
  for (MechanicController* m : FindObjectsOfType<MechanicController>()) {
    Vec3 f = m->transform()->forward();
    // Turns the heading back into a point number. Dividing by 60 degrees gives -3 to 3, adding 6
    // makes it positive and the remainder folds it: -60 degrees becomes -1, then 5.
    int k = static_cast<int>(std::lround(std::atan2(f.z, f.x) / (2 * math::kPi / 6) + 6)) % 6;
    points.insert(k);
  }
  // Two mechanics sent to the same point would make the set smaller than the crowd.
  EXPECT_EQ(static_cast<int>(points.size()), Mechanics());
  // Made at the depot with the template's turn undone (90 degrees about y).
  Quat made = glm::inverse(Templates::Get("DecorMechanic")->transform()->rotation());
  // Undoing a turn of 90 degrees gives -90, which reads as 270 in Euler angles.
  EXPECT_NEAR(math::ToEuler(made).y, 270.f, 0.01f);
}

TEST_F(Decor, AMechanicWithoutAFreePointIsNotMadeAndTooFewPointsAreReportedOnce) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Random::Seed(seed);
    MechanicSpawner* s = Depot(2, 6, 9);  // batches of 2 to 5 for two points
    rt.RunFor(0.5f, 0.05f);
    // Whatever size was drawn, two points allow two mechanics; the rest of the batch is dropped.
    EXPECT_EQ(Mechanics(), 2) << seed;
    Destroy(s->gameObject());
    for (MechanicController* m : FindObjectsOfType<MechanicController>()) Destroy(m->gameObject());
    rt.Step();
  }
  int reports = 0;
  for (const LogLine& l : rt.log()) reports += l.message.find("there are 2 points") != std::string::npos;
  EXPECT_EQ(reports, 10);  // once for each of the ten spawners

  // Overlapping batches: a second batch refills the list while the first
  // still places; both draw from it and nobody is sent without a point.
  rt.ClearLog();
  Depot(2, 3, 1, 0.8f);
  rt.RunFor(6, 0.05f);
  EXPECT_GE(Mechanics(), 6);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

TEST_F(Decor, AMechanicArrivesBelowASquaredDistanceOfTwo) {
  // The two values sit just either side of the limit, about 1.41 units away. The fixture's
  // mechanic does not move, so the distance set here is the one judged.
  for (auto [squared, arrives] : {std::pair{1.99f, true}, std::pair{2.01f, false}}) {
    GameObject* home = GameObject::Create("Home");
    GameObject* point = GameObject::Create("Point");
    point->transform()->setPosition(Vec3(std::sqrt(squared), 0, 0));
    auto* m = Instantiate(Templates::Get("DecorMechanic")->GetComponent<MechanicController>(), Vec3(0),
                          Quat(1, 0, 0, 0));
    // The work point comes first and the home second.
    m->SetTarget(point->transform(), home->transform());
    rt.Run(3);
    EXPECT_EQ(m->IsFixingDone(), arrives) << squared;
    Destroy(m->gameObject());
    Destroy(home);
    Destroy(point);
    rt.Step();
  }
}

TEST_F(Decor, AMechanicWhosePointOrHomeIsGoneGoesHomeOrEnds) {
  GameObject* home = GameObject::Create("Home");
  GameObject* point = GameObject::Create("Point");
  point->transform()->setPosition(Vec3(50, 0, 0));
  auto* m = Instantiate(Templates::Get("DecorMechanic")->GetComponent<MechanicController>(), Vec3(0),
                        Quat(1, 0, 0, 0));
  // Gives the otherwise still mechanic a pace that covers about 5 of the 50 units in a second, so
  // it is far from the point when that disappears.
  m->movementSpeed = 5;
  m->SetTarget(point->transform(), home->transform());
  rt.RunFor(1, 0.05f);
  Destroy(point);
  // One frame for the removal and one for the mechanic to notice it.
  rt.Step();
  rt.Step();
  EXPECT_TRUE(m->IsBack());
  // A live handle turns false when its object is destroyed, whereas the plain pointer would
  // dangle.
  Ref<MechanicController> walking = m;
  Destroy(home);
  rt.Run(3);
  EXPECT_FALSE(walking);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

TEST_F(Decor, CraftTurnAndTravelByReverseWithinTheirBandAndAreRemovedAfterTheirCrossing) {
  for (bool reverse : {false, true}) {
    Random::Seed(3);
    LandingCraftSpawner* s = Sea(reverse, 3);
    rt.RunFor(0.15f, 0.05f);
    std::vector<MoveForward*> craft = Craft();
    ASSERT_EQ(craft.size(), 2u) << reverse;
    std::vector<Vec3> start;
    for (MoveForward* c : craft) {
      start.push_back(c->transform()->position());
      EXPECT_NEAR(c->transform()->forward().x, reverse ? -1.f : 1.f, 1e-4f) << reverse;
      EXPECT_GE(start.back().z, 44.f);
      EXPECT_LE(start.back().z, 56.f);
    }
    // A craft covers 10 units a second; the tolerance of 0.6 allows for one frame of 0.05 s, which
    // is 0.5 units.
    rt.RunFor(1, 0.05f);
    for (size_t i = 0; i < craft.size(); ++i) {
      Vec3 d = craft[i]->transform()->position() - start[i];
      EXPECT_NEAR(d.x, reverse ? -10.f : 10.f, 0.6f) << reverse;
      EXPECT_FLOAT_EQ(d.z, 0);
    }
    // Brings the clock to 3.25 s, past the 3 s crossing but before the next wave at 5 s, so the
    // sea must be empty.
    rt.RunFor(2.1f, 0.05f);
    EXPECT_TRUE(Craft().empty()) << reverse;
    Destroy(s->gameObject());
    rt.Step();
  }
}

TEST_F(Decor, CraftSpreadOverTheWholeLaunchLine) {
  // Both start outside the band on the wrong side, so the first craft replaces them.
  float lo = 100, hi = -100;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    LandingCraftSpawner* s = Sea(false);
    rt.Step(0.05f);
    for (MoveForward* c : Craft()) {
      lo = std::min(lo, c->transform()->position().z);
      hi = std::max(hi, c->transform()->position().z);
      Destroy(c->gameObject());
    }
    Destroy(s->gameObject());
    rt.Step();
  }
  EXPECT_GE(lo, 44.f);
  EXPECT_LE(hi, 56.f);
  // Together with the bounds above, this asks for craft in the outermost unit at each end, which a
  // narrower spread would miss.
  EXPECT_LT(lo, 45.f);
  EXPECT_GT(hi, 55.f);
}

// The first level's sea: a wave every 12 s of up to three craft, each gone
// after a 20 s crossing.
TEST_F(Decor, ThirtyMinutesOfSeaLeaveOnlyTheCraftStillCrossing) {
  LandingCraftSpawner* s = Sea(false, 20);
  s->waitUntilSpawn = 12;
  s->numberOfSpawns = 4;
  s->waitTimeBetweenEverySpawn = 2;
  // With three craft 2 s apart, a wave is gone 24 s after it began, so at most three waves
  // overlap: 3 * 3 = 9.
  size_t most = 0;
  for (int minute = 0; minute < 30; ++minute) {
    rt.RunFor(60, 0.1f);
    most = std::max(most, Craft().size());
  }
  // Rules out passing with a sea that never launched anything.
  EXPECT_GT(most, 0u);
  EXPECT_LE(Craft().size(), 9u);
  EXPECT_LE(most, 9u);
}

TEST_F(Decor, MenuSoldiersOpenFireAfterOneToFourWholeSecondsAndOnlyOnce) {
  std::set<int> delays;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    GameObject* g = GameObject::Create("Soldier");
    auto* anim = g->AddComponent<Animator>();
    // The controller is named before MenuUnit is added, so the soldier finds a finished animator.
    anim->controller = "Shooter";
    g->AddComponent<MenuUnit>();
    float t = 0;
    // The limit of 6 s ends the loop if a soldier never fires; its delay then falls outside the
    // expected set.
    while (!anim->GetBool("Shoot") && t < 6) {
      rt.Step(0.05f);
      t += 0.05f;
    }
    delays.insert(static_cast<int>(std::lround(t)));
    // Two frames of 0.05 s may pass beyond the whole second.
    EXPECT_NEAR(t, std::round(t), 0.11f) << seed;
    // Cleared by hand so that a second order to fire would show; 5 s is longer than the longest
    // delay.
    anim->SetBool("Shoot", false);
    rt.RunFor(5, 0.25f);
    EXPECT_FALSE(anim->GetBool("Shoot")) << seed;
    Destroy(g);
    rt.Step();
  }
  EXPECT_EQ(delays, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
