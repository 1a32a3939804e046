// The first level with the heavy kinds given to the unit bar: each is
// bought or put through the real bar, and after two minutes of waves they
// have killed, the tank has driven its track and fired, and the gunboat has
// shelled the roads while a wave spawned.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "enemies/WaveSpawner.h"
#include "engine/platform/Prefs.h"
#include "forces/PatrolingObject.h"
#include "forces/ShipAttack.h"
#include "forces/UnitTankController.h"
#include "progression/ItemManager.h"
#include "src/battle/BattlePlayer.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

TEST(HeavyScene, EveryHeavyKindFightsInTheFirstLevel) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  Prefs::SetString("Tutorial", "false");
  ItemManager::difficulty = 1;
  // Enough riflemen for every kind to meet some.
  WaveSpawner::enemyNumberFactor = 6;
  rt.LoadScene(1);
  for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
  BattlePlayer player(rt);
  ASSERT_TRUE(player.mc && player.core);
  // No level-up panel may freeze the field while the kinds fight.
  player.core->debugMode = true;
  MouseController* mc = player.mc;
  auto* director = FindObjectOfType<WaveSpawner>();
  auto* ship = FindObjectOfType<ShipAttack>();
  ASSERT_TRUE(director && ship);
  FindObjectOfType<MoneySystem>()->money = 100000;
  player.core->commanderPoints = 5000;

  // Catalogue index and where each placed kind stands, beside the roads.
  struct Kind {
    int index;
    const char* name;
    Vec3 at;
  } kinds[] = {{11, "M3HalfTrack", {-22, 0, -10}}, {7, "M2Mortar", {0, 0, 34}}, {13, "Canon", {2, 0, 8}},
               {8, "Plane01", {}},                  {1, "Bazooka", {-10, 0, 9}}, {6, "Armored", {-10, 0, -8}},
               {17, "M7", {30, 0, -13}},            {16, "Tank", {}}};
  for (const Kind& k : kinds) {
    const size_t before = mc->soldiersButtons.size();
    mc->EquipNewUnit(k.index);
    ASSERT_EQ(mc->soldiersButtons.size(), before + 1) << k.name;
    const int slot = static_cast<int>(before);
    if (k.index == 8 || k.index == 16) {
      player.pointer.Click(mc->soldiersButtons[slot]->gameObject());
    } else {
      EXPECT_TRUE(player.Place(slot, k.at)) << k.name << " was not put";
    }
  }
  ASSERT_TRUE(mc->tank) << "the tank was bought";
  auto* drive = mc->tank->GetComponent<PatrolingObject>();
  Unit* tank = mc->tank->GetComponent<Unit>();
  const int tankRounds = tank->magazine;
  EXPECT_EQ(mc->spitfireCounter, 1);

  std::set<int> points;
  std::set<std::string> lobbed;  // the shells of the lobbing weapons seen in flight
  int shipShotsWhileSpawning = 0;
  int lastTargetCounter = ship->TargetCounter();
  const double end = Time::timeAsDouble() + 120;
  while (Time::timeAsDouble() < end && !player.core->gameEnded) {
    rt.Step(1.f / 30.f);
    if (drive) points.insert(drive->currentPoint());
    for (const char* shell : {"UnitM2MortarBullet(Clone)", "UnitM7Bullet(Clone)"})
      if (GameObject* g = GameObject::Find(shell); g && g->activeInHierarchy()) lobbed.insert(shell);
    if (ship->TargetCounter() != lastTargetCounter) {
      lastTargetCounter = ship->TargetCounter();
      shipShotsWhileSpawning += director->IsSpawning();
    }
  }
  // The mortar stands behind the north road, which its shells hurt enemies
  // on (the bicycle road in the middle is not theirs).
  EXPECT_EQ(lobbed.size(), 2u) << "mortar and grenade launcher shells";
  for (const char* kind : {"Bazooka", "Armored", "M2Mortar", "M7", "M3HalfTrack", "Canon", "Plane01"})
    EXPECT_GT(Core::unitsKills[kind], 0) << kind << " (kills: " << [] {
      std::string all;
      for (auto& [k, n] : Core::unitsKills) all += k + " " + std::to_string(n) + ", ";
      return all;
    }() << ")";
  EXPECT_EQ(points, (std::set<int>{0, 1, 2})) << "the tank drove its three points";
  EXPECT_LT(tank->magazine, tankRounds) << "the tank fired";
  EXPECT_GT(shipShotsWhileSpawning, 0);
  player.ExpectNoErrors();
}

}  // namespace
