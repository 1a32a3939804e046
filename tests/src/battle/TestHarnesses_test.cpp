// The test range's pieces: the mouse-aimed launcher, the pooled cases, the
// fountain and the trigger probe, in small scenes made in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/CanonTest.h"
#include "battle/ColliderWithouRB.h"
#include "battle/ObjectPooler.h"
#include "battle/ShellTesting.h"
#include "battle/SpawningTest.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Format.h"

using namespace engine;

namespace {

// Gravity points down, so its y is negative; the formulas below use the positive amount.
float G() { return std::abs(Physics::gravity().y); }

struct Range : ::testing::Test {
  Runtime rt{[] {
    RuntimeOptions o;
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/battle/content";
    return o;
  }()};
  static void TearDownTestSuite() { Templates::UnloadAll(); }

  CanonTest* canon = nullptr;
  GameObject* cursor = nullptr;
  LineRenderer* line = nullptr;

  // Level ground with its top at y = 0, a camera above and behind the
  // launch point at the origin, looking down along +z.
  void MakeLauncher() {
    GameObject* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vec3(200, 0.2f, 200);
    box->center = Vec3(0, -0.1f, 0);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->setPosition(Vec3(0, 12, -12));
    cam->transform()->setEulerAngles(Vec3(40, 0, 0));
    GameObject* gun = GameObject::Create("Launcher");
    GameObject* muzzle = GameObject::Create("ShootPoint");
    cursor = GameObject::Create("Cursor");
    // Starts hidden, so that a test can see the aim switch it on.
    cursor->SetActive(false);
    line = gun->AddComponent<LineRenderer>();
    canon = gun->AddComponent<CanonTest>();
    canon->shootPoint = muzzle->transform();
    canon->cursor = cursor;
    canon->lineVisual = line;
    canon->layer = LayerMask(~0);
    canon->projectile = Templates::Get("RangeBall")->GetComponent<Rigidbody>();
    // One frame lets the new components start before a test changes their fields or aims.
    rt.Step(0.02f);
  }
  // Turns a world point into the mouse position that covers it. The event is queued and takes
  // effect in the next step, and a main camera must exist.
  static void Aim(Vec3 world) {
    Input::Enqueue(InputEvent::MouseMove(Vec2(Camera::main()->WorldToScreenPoint(world))));
  }
  void Click(Vec3 world) {
    Aim(world);
    Input::Enqueue(InputEvent::MouseDown(0));
    rt.Step(0.02f);
    // The release stays queued until the next step, so the frame above sees the button held down
    // and a second Click comes after a proper release.
    Input::Enqueue(InputEvent::MouseUp(0));
  }
  static std::vector<Rigidbody*> Balls() {
    std::vector<Rigidbody*> out;
    for (Rigidbody* b : FindObjectsOfType<Rigidbody>())
      if (b->gameObject()->name == "RangeBall(Clone)") out.push_back(b);
    return out;
  }
  int Logged(const std::string& text) const {
    return static_cast<int>(std::count_if(rt.log().begin(), rt.log().end(),
                                          [&](const LogLine& l) { return l.message.find(text) != std::string::npos; }));
  }
};

// In the second case the level distance is 10 in 2 s, so 5 a second, split 3 and 4 along x and z;
// the height is equal, so the upward part is g * 2 / 2 = g. The third drops 2 in 0.5 s: -4 + g /
// 4. With no level distance there is no direction to scale, and x and z must stay 0.
TEST_F(Range, TheLaunchVelocityCrossesTheLevelDistanceInTheFlightTimeAndCancelsTheFall) {
  const float g = 9.81f;
  struct Case {
    Vec3 target, origin;
    float t;
    Vec3 v;
  };
  for (const Case& c : {
           Case{{0, 0, 10}, {0, 0, 0}, 1, {0, g / 2, 10}},
           Case{{6, 1, 8}, {0, 1, 0}, 2, {3, g, 4}},
           Case{{-3, 0, 4}, {0, 2, 0}, 0.5f, {-6, -4 + g / 4, 8}},
           Case{{2, -5, 3}, {2, 0, 3}, 1, {0, -5 + g / 2, 0}},  // straight below: no level part
           Case{{2, 7, 3}, {2, 0, 3}, 1, {0, 7 + g / 2, 0}},    // straight above
       }) {
    Vec3 v = CanonTest::CalculateVelocity(c.target, c.origin, c.t, g);
    EXPECT_NEAR(v.x, c.v.x, 1e-4f);
    EXPECT_NEAR(v.y, c.v.y, 1e-4f);
    EXPECT_NEAR(v.z, c.v.z, 1e-4f);
  }
}

TEST_F(Range, AClickLaunchesABodyThatLandsOnTheAimedPointAndLogsItsForwardSpeed) {
  MakeLauncher();
  Click(Vec3(0, 0, 10));
  std::vector<Rigidbody*> balls = Balls();
  ASSERT_EQ(balls.size(), 1u);
  Vec3 v = balls[0]->velocity();
  EXPECT_NEAR(v.x, 0, 0.02f);
  // The flight takes 1 s over level ground, so the upward speed is half of gravity. It is aimed at
  // the ground itself, not at the cursor, which floats 0.1 above.
  EXPECT_NEAR(v.y, G() / 2, 0.02f);
  EXPECT_NEAR(v.z, 10, 0.02f);
  EXPECT_TRUE(rt.LogContains(FormatNumber(v.z)));
  EXPECT_TRUE(cursor->activeSelf());
  EXPECT_NEAR(cursor->transform()->position().y, 0.1f, 1e-3f);
  // Click has already made one step; 50 steps of 0.02 s are the whole flight of 1 s.
  for (int i = 0; i < 49; ++i) rt.Step(0.02f);  // 50 physics steps in all
  Vec3 p = balls[0]->transform()->position();
  EXPECT_NEAR(p.x, 0, 0.25f);
  EXPECT_NEAR(p.z, 10, 0.25f);
  // Each click leaves its body behind.
  Click(Vec3(3, 0, 6));
  EXPECT_EQ(Balls().size(), 2u);
}

TEST_F(Range, AClickAtTheSkyLaunchesNothing) {
  MakeLauncher();
  // The step in MakeLauncher may already have aimed at the ground, so the cursor is hidden again
  // before the click at the sky.
  cursor->SetActive(false);
  Click(Vec3(0, 40, 200));
  rt.Step(0.02f);
  EXPECT_TRUE(Balls().empty());
  EXPECT_FALSE(cursor->activeSelf());
}

TEST_F(Range, ThePreviewTracesTheArcAndEndsOnTheCursor) {
  struct Case {
    int lineSegment, points;
  };
  // A line of n segments has n + 1 points, and counts below 1 are treated as 1, which gives the
  // two end points.
  for (Case c : {Case{10, 11}, Case{4, 5}, Case{1, 2}, Case{0, 2}, Case{-1, 2}, Case{-3, 2}}) {
    MakeLauncher();
    canon->lineSegment = c.lineSegment;
    Aim(Vec3(2, 0, 10));
    rt.Step(0.02f);
    ASSERT_EQ(line->positionCount(), c.points) << c.lineSegment;
    EXPECT_EQ(line->GetPosition(c.points - 1), cursor->transform()->position());
    EXPECT_EQ(line->GetPosition(0), Vec3(0));
    if (c.lineSegment == 10) {
      // Half the flight: half the way, and the height of the arc's top.
      Vec3 mid = line->GetPosition(5);
      // Takes off the cursor's lift of 0.1 to get back to the aimed point on the ground.
      Vec3 aim = cursor->transform()->position() - Vec3(0, 0.1f, 0);
      EXPECT_NEAR(mid.x, aim.x / 2, 0.01f);
      EXPECT_NEAR(mid.z, aim.z / 2, 0.01f);
      // After 0.5 s the height is G / 2 * 0.5 - G * 0.25 / 2 = G / 8.
      EXPECT_NEAR(mid.y, G() / 8, 0.01f);
    }
    for (GameObject* g : {canon->gameObject(), cursor}) Destroy(g);
    rt.Step(0.02f);
  }
}

TEST_F(Range, AFlightTimeOfZeroOrLessLaunchesNothingHidesThePreviewAndSaysSoOnce) {
  for (float t : {0.f, -1.f}) {
    MakeLauncher();
    canon->flightTime = t;
    Click(Vec3(0, 0, 10));
    // A second click with the same bad time, so that a message written on every attempt would be
    // counted twice.
    Click(Vec3(1, 0, 8));
    EXPECT_TRUE(Balls().empty()) << t;
    EXPECT_FALSE(line->enabled()) << t;
    EXPECT_EQ(Logged("flightTime " + FormatNumber(t) + " is not above 0"), 1) << t;
    canon->flightTime = 1;  // a usable time brings the preview back
    Aim(Vec3(0, 0, 10));
    rt.Step(0.02f);
    EXPECT_TRUE(line->enabled());
    Destroy(canon->gameObject());
    rt.Step(0.02f);
  }
}

struct Fountain : Range {
  ObjectPooler* pooler = nullptr;
  static constexpr int kCases = 5;
  void SetUp() override {
    GameObject* p = GameObject::Create("ObjectPooler");
    pooler = p->AddComponent<ObjectPooler>();
    // Added before the first step, so the entry is there when the pooler starts building.
    pooler->pools.push_back({"Shells", Templates::Get("RangeCase"), ObjectPooler::Pooltype::GameObject, kCases});
  }
  static std::vector<GameObject*> ActiveCases() {
    std::vector<GameObject*> out;
    for (ShellTesting* s : FindObjectsOfType<ShellTesting>()) out.push_back(s->gameObject());
    return out;
  }
};

TEST_F(Fountain, CasesJumpWithinTheirBounds) {
  rt.Step(0.02f);
  for (uint32_t seed = 0; seed < 60; ++seed) {
    // Sixty seeds give sixty different draws from a pool of five, so the cases are reused many
    // times and each spawn has to set the velocity anew.
    Random::Seed(seed);
    GameObject* c = pooler->SpawnFromPool("Shells", Vec3(0), Quat(1, 0, 0, 0));
    Vec3 v = c->GetComponent<Rigidbody>()->velocity();
    EXPECT_GE(v.x, -0.5f);
    EXPECT_LE(v.x, 0.5f);
    EXPECT_GE(v.y, 2.f);
    EXPECT_LE(v.y, 4.f);
    EXPECT_EQ(v.z, 0);
  }
}

TEST_F(Fountain, SpawnsOneCaseEachPhysicsStepAndReusesTheOldestPastThePoolSize) {
  GameObject* fountain = GameObject::Create("Fountain");
  fountain->transform()->setPosition(Vec3(0, 5, 0));
  fountain->AddComponent<SpawningTest>();
  rt.Step(0.02f);
  ASSERT_EQ(ActiveCases().size(), 1u);
  GameObject* oldest = ActiveCases()[0];
  for (int step = 2; step <= kCases; ++step) {
    rt.Step(0.02f);
    EXPECT_EQ(static_cast<int>(ActiveCases().size()), step);
  }
  // Moved far away, so that finding it back at the fountain proves it was the one reused.
  oldest->transform()->setPosition(Vec3(50, 50, 50));
  rt.Step(0.02f);
  EXPECT_EQ(static_cast<int>(ActiveCases().size()), kCases);
  // The reused case has already moved a little within the step, hence a small distance and not an
  // exact match.
  EXPECT_LT(math::Distance(oldest->transform()->position(), Vec3(0, 5, 0)), 0.2f);
}

TEST_F(Fountain, TheProbeLogsEachBodyThatEntersIt) {
  GameObject* probe = GameObject::Create("Probe");
  probe->transform()->setPosition(Vec3(0, -3, 0));
  auto* box = probe->AddComponent<BoxCollider>();
  box->size = Vec3(10, 1, 10);
  box->isTrigger = true;
  probe->AddComponent<ColliderWithouRB>();
  for (float x : {-2.f, 0.f, 2.f}) {
    GameObject* c = Instantiate(Templates::Get("RangeCase"), Vec3(x, 0, 0), Quat(1, 0, 0, 0));
    // At 5 a second or more the cases cover the 3 units down to the probe well within the 50 steps
    // below.
    c->GetComponent<Rigidbody>()->setVelocity(Vec3(0, -5, 0));
  }
  GameObject* plain = GameObject::Create("Plain");  // no body on either side: no contact
  plain->AddComponent<SphereCollider>();
  plain->transform()->setPosition(Vec3(4, 10, 0));
  // One step with the sphere above the probe, so that the move down is a real entry. It ends at x
  // = 4, inside the box's half width of 5, and still must not be logged.
  rt.Step(0.02f);
  plain->transform()->setPosition(Vec3(4, -3, 0));
  for (int i = 0; i < 50; ++i) rt.Step(0.02f);
  EXPECT_EQ(Logged("TRIGGER"), 3);
}

}  // namespace
