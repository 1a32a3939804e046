// The background life and the test range in the game's own scenes, headless:
// the first level's mechanics and landing craft, the menu's squad, and the
// test range opened by name with a scripted click.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/CanonTest.h"
#include "battle/MechanicController.h"
#include "battle/MenuUnit.h"
#include "battle/MoveForward.h"
#include "battle/ShellTesting.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Format.h"
#include "engine/render/Camera.h"
#include "engine/platform/Prefs.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct DecorScenes : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  void ExpectNoWarnings() {
    for (const LogLine& l : rt.log())
      if (l.kind != LogKind::Info) ADD_FAILURE() << l.message;
  }
};

TEST_F(DecorScenes, MechanicsRepairAndComeHomeAndCraftCrossTheSeaAndGo) {
  Prefs::SetString("Tutorial", "false");
  rt.LoadScene(1);
  struct Seen {
    Ref<MechanicController> m;
    bool fixing = false, back = false;
  };
  // Known objects by live handle, not by address: a new mechanic or craft
  // may take the memory of one destroyed before it.
  std::vector<Seen> mechanics;
  std::vector<Ref<MoveForward>> craft;
  float minX = 1e9f;
  while (Time::timeAsDouble() < 90) {
    rt.Step(1.f / 30.f);
    for (MechanicController* m : FindObjectsOfType<MechanicController>()) {
      auto it = std::find_if(mechanics.begin(), mechanics.end(), [m](const Seen& s) { return s.m == m; });
      Seen& s = it != mechanics.end() ? *it : mechanics.emplace_back();
      s.m = m;
      s.fixing |= m->GetComponent<Animator>()->IsInState("Fixing");
      s.back |= m->IsBack();
    }
    for (MoveForward* c : FindObjectsOfType<MoveForward>()) {
      if (std::find(craft.begin(), craft.end(), c) == craft.end()) craft.emplace_back(c);
      minX = std::min(minX, c->transform()->position().x);
    }
  }
  int cameHome = 0;
  for (const Seen& s : mechanics) cameHome += s.fixing && s.back && !s.m;
  EXPECT_GE(static_cast<int>(mechanics.size()), 4);  // two batches at least
  EXPECT_GE(cameHome, 2);
  int gone = 0;
  for (const Ref<MoveForward>& c : craft) gone += !c;
  EXPECT_GE(craft.size(), 4u);
  EXPECT_GE(gone, 2);
  EXPECT_LT(minX, -90.f);  // crossed the whole sea before they went
  ExpectNoWarnings();
}

TEST_F(DecorScenes, EveryMenuSoldierOpensFireWithinFourSeconds) {
  rt.LoadScene(0);
  const double start = Time::timeAsDouble();
  while (Time::timeAsDouble() - start < 4) rt.Step(1.f / 60.f);
  rt.Step(1.f / 60.f);
  std::vector<MenuUnit*> squad = FindObjectsOfType<MenuUnit>();
  EXPECT_GE(squad.size(), 3u);
  for (MenuUnit* m : squad) {
    Animator* anim = m->GetComponent<Animator>();
    EXPECT_TRUE(anim->GetBool("Shoot")) << m->gameObject()->name;
    rt.Run(30);
    EXPECT_TRUE(anim->IsInState("Shoot")) << m->gameObject()->name;
  }
  ExpectNoWarnings();
}

TEST_F(DecorScenes, TheTestRangeLaunchesWhereItIsClickedAndRecyclesItsCases) {
  rt.LoadScene("TestRange");
  rt.Run(10);
  Input::Enqueue(InputEvent::MouseMove(Vec2(Camera::main()->WorldToScreenPoint(Vec3(3, 0, 4)))));
  rt.Run(5);
  Input::Enqueue(InputEvent::MouseDown(0));
  rt.Step();
  Input::Enqueue(InputEvent::MouseUp(0));
  Rigidbody* shot = nullptr;
  for (Rigidbody* b : FindObjectsOfType<Rigidbody>())
    if (b->gameObject()->name == "RangeShot(Clone)") shot = b;
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(rt.LogContains(FormatNumber(shot->velocity().z)));
  rt.RunFor(0.5f);
  EXPECT_GT(shot->transform()->position().y, 1.f);  // still in flight
  rt.RunFor(3);
  // Sixty cases, each handed out again and again by the fountain.
  EXPECT_EQ(FindObjectsOfType<ShellTesting>().size(), 60u);
  EXPECT_FALSE(rt.LogContains("Shells is Empty"));
  EXPECT_TRUE(rt.LogContains("TRIGGER"));
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

}  // namespace
