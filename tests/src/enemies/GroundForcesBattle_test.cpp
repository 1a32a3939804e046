// The third battle of the game's own content, headless: a defence placed as
// the unit bar places it, and one enemy of every ground kind in place of the
// level's waves. Every kind comes from its pool and does its part.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyArmoredBullet.h"
#include "enemies/EnemyM1BayonetController.h"
#include "enemies/EnemyM1Bullet.h"
#include "enemies/EnemySniperBullet.h"
#include "enemies/EnemyUnit.h"
#include "enemies/GRBazBullet.h"
#include "enemies/TankBullet.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "forces/M2MortarBullet.h"
#include "forces/Unit.h"
#include "progression/ItemManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

const char* const kKinds[] = {"Enemy_M1",        "Unit_Sniper_GR",   "Enemy_M1Bayonet", "Unit_Bicycle_GR",
                              "Enemy_Car",       "Enemy_CarBayonet", "Enemy_HalfTrack", "Enemy_M2Mortar",
                              "Enemy_Motorcycle", "Unit_Bazooka_GR", "Enemy_Tank",      "Unit_Armored_GR",
                              "Enemy_BigTank"};
// The kinds that shoot projectiles.
const EnemyType kShooters[] = {EnemyType::M1,      EnemyType::Sniper,  EnemyType::Mg,        EnemyType::Motorcycle,
                               EnemyType::Bazooka, EnemyType::Tank,    EnemyType::M2_Mortar, EnemyType::BigTank};

struct GroundForcesBattle : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  WaveSpawner* director = nullptr;
  MouseController* mc = nullptr;
  std::vector<Unit*> defence;

  // What the battle showed, gathered frame by frame.
  std::map<std::string, Ref<EnemyUnit>> fielded;  // by template name, the first of each
  std::set<EnemyType> fired;                      // kinds whose projectiles flew
  std::set<EnemyType> died;
  bool stabbed = false, passengersWalked = false, salvoLanded = false;
  Vec3 carHalt;
  double carHaltSince = 0;

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 1;
    Random::Seed(19);
    rt.LoadScene("Level3");
    director = FindObjectOfType<WaveSpawner>();
    ASSERT_TRUE(director);
    // Before the first frame: one wave of one enemy of each kind.
    WaveSpawner::Wave wave;
    wave.name = "Wave 1";
    for (const char* kind : kKinds) {
      wave.enemies.emplace_back(Templates::Get(kind)->GetComponent<EnemyUnit>());
      wave.count.push_back(1);
    }
    wave.rate = 1;
    wave.waveTime = 200;
    director->waves = {wave};
    for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
    // No level-up panel may freeze the field while every kind shows itself.
    ASSERT_TRUE(Core::instance);
    Core::instance->debugMode = true;
    mc = FindObjectOfType<MouseController>();
    ASSERT_TRUE(mc);
  }

  Unit* Place(const char* tmpl, Vec3 at) {
    Unit* u = mc->InstantiateUnitAndPlaceInPosition(Templates::Get(tmpl)->GetComponent<Unit>(), at);
    if (u) defence.push_back(u);
    return u;
  }

  void Watch() {
    for (EnemyUnit* e : FindObjectsOfType<EnemyUnit>()) {
      std::string name = e->gameObject()->name;
      if (name.size() > 7 && name.ends_with("(Clone)")) name.resize(name.size() - 7);
      if (e->nameType == "M1Car") {
        if (e->placed && e->pathCount > 0 && e->transform()->position().y < 1) passengersWalked = true;
        continue;
      }
      if (!fielded.count(name)) fielded[name] = e;
      // A car halts before the units to unload and the rifles wear its
      // armour down slowly, or not at all where it halts out of their reach:
      // once it has stood 10 s, a unit finishes it so that its passengers
      // land within the test's time.
      if (name == "Enemy_Car" && e->placed && !e->dead && !defence.empty()) {
        const Vec3 at = e->transform()->position();
        if (math::SqrMagnitude(at - carHalt) > 0.01f) {
          carHalt = at;
          carHaltSince = Time::timeAsDouble();
        } else if (Time::timeAsDouble() - carHaltSince > 10) {
          e->TakeDamage(10000, 0, at, defence.front(), 1000, true);
        }
      }
      e->winTrigger = false;  // the battle goes on until every kind has shown itself
      if (auto* c = e->GetComponent<EnemyM1BayonetController>(); c && e->speed < e->staticspeed) stabbed = true;
    }
    for (auto& [name, e] : fielded)
      if (e && e->dead) died.insert(e->enemyType);
    auto flying = [&](auto* p) {
      if (p->gameObject()->activeSelf() && p->soldierTag.fired()) fired.insert(p->soldierTag.kind());
    };
    for (auto* p : FindObjectsOfType<EnemyM1Bullet>()) flying(p);
    for (auto* p : FindObjectsOfType<EnemyArmoredBullet>()) flying(p);
    for (auto* p : FindObjectsOfType<TankBullet>()) flying(p);
    for (auto* p : FindObjectsOfType<GRBazBullet>()) flying(p);
    for (auto* p : FindObjectsOfType<M2MortarBullet>())
      if (p->gameObject()->activeSelf() && p->SoldierTag().fired()) fired.insert(p->SoldierTag().kind());
    if (GameObject* fx = GameObject::Find("fx_BombExplosion(Clone)"); fx && fx->activeSelf()) salvoLanded = true;
  }
};

TEST_F(GroundForcesBattle, EveryGroundKindFightsDiesAndPays) {
  // Riflemen on the grass between the roads, two guns and a stand-in fighter plane.
  for (float z : {40.f, 20.f, 0.f, -20.f, -40.f})
    for (float x : {-28.f, -8.f, 12.f, 32.f}) Place("Unit_M1", {x, 0, z});
  Place("Unit_Bofors40mm", {42, 0, 20});
  Place("Unit_Bofors40mm", {42, 0, -20});
  Unit* plane = Place("Unit_M1", {2, 0, 30});
  ASSERT_TRUE(plane);
  plane->unitWeapon = UnitWeapon::Plane01;
  for (Unit* u : defence) u->health = u->maxHealth = 100000;  // the defence outlasts the test
  const int moneyBefore = Core::instance->moneySystem->money;
  int killsBefore = 0;
  for (auto& [k, n] : Core::unitsKills) killsBefore += n;

  Time::setTimeScale(2.5f);
  for (int f = 0; f < 3600 && !Core::instance->gameEnded; ++f) {
    rt.Step(1.f / 30.f);
    Watch();
    if (died.count(EnemyType::Tank) && died.count(EnemyType::Motorcycle) && stabbed && passengersWalked &&
        salvoLanded && fired.size() == std::size(kShooters) && fielded.size() == std::size(kKinds))
      break;
  }

  for (const char* kind : kKinds) EXPECT_TRUE(fielded.count(kind)) << kind << " never came from its pool";
  for (EnemyType t : kShooters)
    EXPECT_TRUE(fired.count(t)) << EnumToString(t) << " fired nothing";
  EXPECT_TRUE(stabbed) << "no charger stabbed";
  EXPECT_TRUE(passengersWalked) << "no passenger landed and walked";
  EXPECT_TRUE(salvoLanded) << "no mortar shell burst";
  EXPECT_TRUE(died.count(EnemyType::Tank)) << "the tank did not blow up";
  EXPECT_TRUE(died.count(EnemyType::Motorcycle)) << "the motorcycle did not blow up";
  int hurt = 0;
  for (Unit* u : defence) hurt += u->health < u->maxHealth;
  EXPECT_GT(hurt, 0);
  int kills = 0;
  for (auto& [k, n] : Core::unitsKills) kills += n;
  EXPECT_GT(kills, killsBefore);
  EXPECT_GT(Core::instance->moneySystem->money, moneyBefore);
  for (const LogLine& l : rt.log())
    if (l.kind == LogKind::Error && l.message != "OMG") ADD_FAILURE() << l.message;
}

}  // namespace
