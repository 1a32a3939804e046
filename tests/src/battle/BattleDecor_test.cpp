// The first level's background life in the game's own content: the depot's
// mechanics and the landing craft on the sea, over a minute and a half.
#include <gtest/gtest.h>

#include <map>

#include "battle/MechanicController.h"
#include "battle/MoveForward.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

TEST(BattleDecor, MechanicsRepairAndComeHomeAndCraftCrossTheSeaAndGo) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  Prefs::SetString("Tutorial", "false");
  rt.LoadScene(1);
  struct Seen {
    Ref<MechanicController> m;
    bool fixing = false, back = false;
  };
  std::map<const void*, Seen> mechanics;
  std::map<const void*, Ref<MoveForward>> craft;
  float minX = 1e9f;
  while (Time::timeAsDouble() < 90) {
    rt.Step(1.f / 30.f);
    for (MechanicController* m : FindObjectsOfType<MechanicController>()) {
      Seen& s = mechanics[m];
      s.m = m;
      s.fixing |= m->GetComponent<Animator>()->IsInState("Fixing");
      s.back |= m->IsBack();
    }
    for (MoveForward* c : FindObjectsOfType<MoveForward>()) {
      craft[c] = c;
      minX = std::min(minX, c->transform()->position().x);
    }
  }
  int cameHome = 0;
  for (auto& [_, s] : mechanics) cameHome += s.fixing && s.back && !s.m;
  EXPECT_GE(static_cast<int>(mechanics.size()), 4);  // two batches at least
  EXPECT_GE(cameHome, 2);
  int gone = 0;
  for (auto& [_, c] : craft) gone += !c;
  EXPECT_GE(craft.size(), 4u);
  EXPECT_GE(gone, 2);
  EXPECT_LT(minX, -90.f);  // crossed the whole sea before they went
  for (const LogLine& l : rt.log())
    if (l.kind != LogKind::Info) ADD_FAILURE() << l.message;
}

}  // namespace
