// A headless battle with the game's own templates and pool lists: pooled
// enemy riflemen walk two lanes, fight a placed player rifleman and the base,
// die, pay, and come back from the pool as new enemies.
#include <gtest/gtest.h>

#include <fstream>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "forces/Unit.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The scene's pool list: the game's sound sources and the pool lists of the
// enemy and player forces, as the battle scenes get them.
std::vector<ObjectPooler::Pool> GamePools() {
  std::vector<ObjectPooler::Pool> pools{{"AudioSource", Templates::Get("PooledAudio"), ObjectPooler::Pooltype::AudioSource, 16}};
  for (const char* list : {"pools_enemies.json", "pools_forces.json"}) {
    std::ifstream in(std::string(FRONTLINE_FIXTURES_DIR) + "/../../tools/content/" + list);
    Json entries = Json::parse(in);
    for (auto& e : entries) {
      ObjectPooler::Pooltype type{};
      EXPECT_TRUE(EnumFromString(e["type"].get<std::string>(), type)) << e["type"];
      GameObject* prefab = Templates::TryGet(e["prefab"].get<std::string>().substr(1));
      EXPECT_NE(prefab, nullptr) << e["prefab"];
      if (prefab) pools.push_back({e["tag"], prefab, type, e["size"].get<int>()});
    }
  }
  return pools;
}

struct RiflemenBattle : ::testing::Test {
  TempFolder data;
  Runtime rt{[this] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = FRONTLINE_CONTENT_DIR;
    return o;
  }()};
  static void TearDownTestSuite() { Templates::UnloadAll(); }
};

TEST_F(RiflemenBattle, PooledRiflemenFightTheRoadAndAreReusedAsNewEnemies) {
  Prefs::SetString("Tutorial", "false");
  ItemManager::difficulty = 1;
  WaveSpawner::enemyNumberFactor = 0.7f;
  rt.LoadSceneFile(std::string(FRONTLINE_FIXTURES_DIR) + "/enemies/RiflemenBattle.json");
  GameObject* po = GameObject::Create("ObjectPooler");
  po->SetActive(false);
  ObjectPooler* pool = po->AddComponent<ObjectPooler>();
  pool->pools = GamePools();
  for (auto& p : pool->pools)
    if (p.tag == "M1") p.size = 12;  // fewer than the riflemen spawned below
  po->SetActive(true);
  for (int i = 0; i < 300 && !pool->done; ++i) rt.Step();
  ASSERT_TRUE(pool->done);
  Time::setTimeScale(1);

  Core* core = Core::instance;
  ASSERT_NE(core, nullptr);
  core->xpGaol = 100000;  // no level-up cards in this battle
  MoneySystem* money = core->moneySystem.get();
  auto* spawner = GameObject::FindWithTag("WaveSpawner")->GetComponent<WaveSpawner>();
  Unit* defender = GameObject::Find("Defender")->GetComponent<Unit>();
  defender->SetPlaced(true);
  const int baseHealth = core->realHealth();

  // The director's part: one rifleman every 2.5 s, lanes in turn, more than the pool holds.
  std::vector<EnemyUnit*> spawned;
  float furthest = 0;
  int cleanReuses = 0;
  for (int i = 0; i < 16; ++i) {
    const int lane = 1 + i % 2;
    const Vec3 at(0, 0, lane == 1 ? 0.f : 16.f);
    EnemyUnit* e = pool->SpawnEnemyUnitFromPool("M1", at, Quat(1, 0, 0, 0), lane);
    ASSERT_NE(e, nullptr);
    e->SetPlaced(true);
    spawner->totalEnemy += 1;
    spawner->instantiatedEnemy.emplace_back(e->gameObject());
    if (i >= 12) {
      // The pool's oldest object again, whatever its last life was.
      EXPECT_EQ(e, spawned[i - 12]);
      if (!e->dead && e->Health() == e->maxHealth && e->gameObject()->tag == "EnemyUnit" && e->pathCount == 1 &&
          e->path && e->path->tag == "Path" + std::to_string(lane) && e->units.empty() && e->moneyValue == 10)
        ++cleanReuses;
    }
    spawned.push_back(e);
    for (int f = 0; f < 150; ++f) {
      rt.Step();
      for (EnemyUnit* s : spawned)
        if (s->gameObject()->activeSelf() && !s->dead) furthest = std::max(furthest, s->transform()->position().x);
    }
  }
  rt.RunFor(20);

  EXPECT_GT(furthest, 85);                       // walked the whole road
  EXPECT_LT(core->realHealth(), baseHealth);      // and shot the base from its end
  EXPECT_LT(defender->Health(), 2000);            // the placed rifleman was shot
  EXPECT_GE(spawner->deadM1, 1);                  // the defender killed some
  EXPECT_EQ(spawner->totalEnemyKilled, spawner->deadM1);
  EXPECT_EQ(Core::unitsKills["M1"], spawner->deadM1);
  EXPECT_EQ(money->money, 10 * spawner->deadM1);
  EXPECT_EQ(core->xp, 3 * spawner->deadM1);
  const float points = core->commanderPoints;
  core->AddPoints();
  EXPECT_FLOAT_EQ(core->commanderPoints, points + static_cast<int>(3.f * spawner->deadM1));
  EXPECT_EQ(cleanReuses, 4);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

}  // namespace
