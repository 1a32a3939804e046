// The first battle with the infantry kinds, headless: each kind is given to
// the unit bar the way the level-up card does, picked from its real slot,
// put on the field by a tap and the put button, and fights the waves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/MoneySystem.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Prefs.h"
#include "enemies/WaveSpawner.h"
#include "forces/ShipAttack.h"
#include "forces/UpgradesManager.h"
#include "progression/ItemManager.h"
#include "src/battle/BattlePlayer.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct InfantryBattle : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  std::unique_ptr<BattlePlayer> player;

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 2;  // enough enemies to reach the second line
    rt.LoadScene(1);
    for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
    player = std::make_unique<BattlePlayer>(rt);
    ASSERT_TRUE(player->mc && player->core);
    // No level-up panel may freeze the field while the kinds fight.
    player->core->debugMode = true;
    // The level's gunboat would take the enemies the kinds are here to meet.
    if (auto* ship = FindObjectOfType<ShipAttack>()) ship->gameObject()->SetActive(false);
    FindObjectOfType<MoneySystem>()->money = 100000;
  }

  // The slot of the kind last equipped.
  int LastSlot() const { return static_cast<int>(player->mc->soldiersButtons.size()) - 1; }
};

TEST_F(InfantryBattle, EveryKindIsPlacedThroughTheBarAndScoresAgainstTheWaves) {
  MouseController* mc = player->mc;
  FindObjectOfType<UpgradesManager>()->upgradesDic["SMGI4"] = true;
  struct Spot {
    int kind;
    Vec3 at;
  } spots[] = {{2, {-10, 0, 40}},       {3, {10, 0, -27}},   {4, {-34, 0.07f, 2}}, {5, {-28, 0, 40}},
               {9, {2, 0.07f, -1}},      {14, {-46, 0, 28}},  {15, {-40, 0, -12}},  {18, {-58, 0.07f, 0}}};
  // Each kind first in line somewhere, so that every kind meets enemies of
  // its own before the others have killed them.
  std::map<int, Unit*> placed;
  for (const Spot& s : spots) {
    mc->EquipNewUnit(s.kind);
    ASSERT_TRUE(player->Place(LastSlot(), s.at)) << "kind " << s.kind;
    placed[s.kind] = mc->lastBuiltUnit.get();
  }
  // Three gunners; half way through, the mega slot merges them.
  mc->EquipNewUnit(12);
  const int smgSlot = LastSlot();
  std::vector<Ref<Unit>> gunners;
  for (Vec3 at : {Vec3(13, 0, 6), Vec3(23, 0, 6), Vec3(23, 0, -6)}) {
    ASSERT_TRUE(player->Place(smgSlot, at));
    gunners.emplace_back(mc->lastBuiltUnit.get());
  }
  Animator* shield = placed[18]->GetComponent<Animator>();
  bool blocked = false;
  player->SpeedUp();
  auto play = [&](double seconds) {
    const double until = Time::timeAsDouble() + seconds;
    while (!player->core->gameEnded && Time::timeAsDouble() < until) {
      rt.Step(1.f / 30.f);
      blocked = blocked || (shield && shield->IsInState("Block"));
    }
  };
  play(60);
  mc->EquipMegaUnit(12);
  ASSERT_TRUE(player->Place(LastSlot(), {-16, 0, -9}));
  EXPECT_TRUE(mc->lastBuiltUnit->mega);
  play(2);
  for (auto& g : gunners) EXPECT_TRUE(!g || g->IsDead());
  EXPECT_EQ(GameObject::Find("Ability_ShellLow(Clone)"), nullptr) << "merged gunners call no strike";
  play(58);
  for (const char* kind : {"Sniper", "Mg", "Bicycle", "Charging", "SMG", "Flamethrower", "Shotgun", "Medic"})
    EXPECT_GT(Core::unitsKills[kind], 0) << kind;
  EXPECT_TRUE(blocked) << "the shield's block animation";
  // An enemy bullet on a shield bearer logs "OMG" as an error, as the enemy
  // side's design has it; nothing else may.
  for (const LogLine& l : rt.log())
    if (l.kind == LogKind::Error && l.message != "OMG") ADD_FAILURE() << l.message;
}

}  // namespace
