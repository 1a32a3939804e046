/*
 * Runs four small scene scripts, each on objects made in code in a runtime of its own, and checks
 * their effect after a stretch of simulated time. Two of the tests set the time scale to 0, which
 * separates a script that waits in real time from one that follows the game clock.
 */
#include <gtest/gtest.h>

#include "battle/EnableMe.h"
#include "battle/Rotation.h"
#include "battle/SimpleRotate.h"
#include "battle/UvMapOffset.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

TEST(SceneUtilities, EnableMeSwitchesItsButtonOnAfterRealTimeEvenWhileGameTimeStands) {
  Runtime rt;
  auto* b = GameObject::Create("b")->AddComponent<Button>();
  auto* e = GameObject::Create("e")->AddComponent<EnableMe>();
  e->b = b;
  b->setEnabled(false);
  Time::setTimeScale(0);
  rt.RunFor(0.7f, 0.05f);
  EXPECT_FALSE(b->enabled());
  rt.RunFor(0.2f, 0.05f);
  EXPECT_TRUE(b->enabled());
  b->setEnabled(false);  // it cannot stay off any more
  rt.Step();
  EXPECT_TRUE(b->enabled());
}

TEST(SceneUtilities, RotationFollowsOnlyTargetsWithinItsReach) {
  Runtime rt;
  GameObject* turret = GameObject::Create("turret");
  GameObject* target = GameObject::Create("target");
  auto* r = turret->AddComponent<Rotation>();
  r->myTarget = target->transform();
  r->speed = 1000;
  struct Case {
    Vec3 at;
    bool follows;
  };
  // The distances are 22, 23 and about 21.2, so the reach ends between 22 and 23. The far target
  // is straight behind, so a turret that stays put is 180 degrees off.
  for (Case c : {Case{{22, 0, 0}, true}, Case{{0, 0, -23}, false}, Case{{-15, 0, 15}, true}}) {
    turret->transform()->setRotation(Quat(1, 0, 0, 0));
    target->transform()->setPosition(c.at);
    rt.Run(20);  // at most 1000 degrees a second
    float angle = math::Angle(turret->transform()->forward(), c.at);
    if (c.follows) EXPECT_LT(angle, 1.f) << c.at.x << "," << c.at.z;
    else EXPECT_NEAR(angle, 180.f, 1.f) << c.at.x << "," << c.at.z;
  }
}

TEST(SceneUtilities, UvMapOffsetScrollsDownAndWrapsAfterAboutFourteenSeconds) {
  Runtime rt;
  GameObject* track = GameObject::Create("track");
  auto* mr = track->AddComponent<MeshRenderer>();
  track->AddComponent<UvMapOffset>();
  rt.RunFor(1.f, 0.05f);
  EXPECT_NEAR(mr->material().textureOffset.y, -0.7f, 0.05f);
  // At about 0.7 a second, 14.3 s bring the offset close to -10, and the next 0.1 s wraps it to
  // near 0.
  rt.RunFor(13.3f, 0.05f);
  EXPECT_LT(mr->material().textureOffset.y, -9.9f);
  rt.RunFor(0.1f, 0.05f);
  EXPECT_GT(mr->material().textureOffset.y, -0.2f);
}

TEST(SceneUtilities, SimpleRotateTurnsInGameTimeSteps) {
  Runtime rt;
  GameObject* g = GameObject::Create("spinner");
  g->AddComponent<SimpleRotate>();  // 2 degrees, 60 times a second
  rt.RunFor(0.5f, 1.f / 60.f);
  float yaw = g->transform()->eulerAngles().y;
  EXPECT_NEAR(yaw, 60.f, 4.f);
  Time::setTimeScale(0);
  rt.RunFor(0.5f, 1.f / 60.f);
  // The tolerance leaves room for one more 2 degree step after the clock stops.
  EXPECT_NEAR(g->transform()->eulerAngles().y, yaw, 2.5f);
}

}  // namespace
