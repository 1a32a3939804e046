#pragma once
// A small campaign battle in code: the base with its wallet and collider,
// `lanes` straight paths of ten waypoints along x (lane k at z = 20 (k - 1),
// waypoint i at x = 10 i), the director's spawn points, a unit bar with the
// stun icon, and a pool of the fixture's enemies, bullets, effects and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "forces/Unit.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

struct EnemyFixture : ::testing::Test {
  TempFolder data;
  engine::Runtime rt{[this] {
    engine::RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/enemies/content";
    return o;
  }()};
  int lanes = 3;
  int waypoints = 10;
  // Pools a suite adds to the fixture's own (or puts in place of the one of
  // the same tag): tag, template, kind, size.
  struct ExtraPool {
    const char* tag;
    const char* prefab;
    ObjectPooler::Pooltype type;
    int size;
  };
  std::vector<ExtraPool> extraPools;
  Core* core = nullptr;
  MoneySystem* money = nullptr;
  WaveSpawner* spawner = nullptr;
  ObjectPooler* pool = nullptr;
  engine::GameObject* base = nullptr;

  static void TearDownTestSuite() { engine::Templates::UnloadAll(); }
  virtual void Configure() {}

  static engine::Vec3 Waypoint(int lane, int i) { return {10.f * i, 0, 20.f * (lane - 1)}; }

  void SetUp() override {
    engine::Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 0.7f;
    Configure();
    for (int k = 1; k <= lanes; ++k) {
      engine::GameObject* root = engine::GameObject::Create("Path" + std::to_string(k));
      root->tag = "Path" + std::to_string(k);
      for (int i = 0; i < waypoints; ++i) {
        engine::GameObject* p = engine::GameObject::Create("P" + std::to_string(i));
        p->transform()->SetParent(root->transform(), false);
        p->transform()->setPosition(Waypoint(k, i));
      }
    }
    base = engine::GameObject::Create("Core");
    base->tag = "Core";
    base->layer = engine::LayerMask::NameToLayer("Obstacle");
    base->transform()->setPosition({110, 0, 20});
    auto* wall = base->AddComponent<engine::BoxCollider>();
    wall->size = {4, 6, 100};
    money = base->AddComponent<MoneySystem>();
    core = base->AddComponent<Core>();

    engine::GameObject* mc = engine::GameObject::Create("MouseController");
    mc->tag = "MouseController";
    mc->SetActive(false);
    auto* bar = mc->AddComponent<MouseController>();
    bar->allFeedBackIcons = {nullptr, engine::Templates::Get("StunIcon")};
    mc->SetActive(true);

    engine::GameObject* ws = engine::GameObject::Create("WaveSpawner");
    ws->tag = "WaveSpawner";
    ws->SetActive(false);
    spawner = ws->AddComponent<WaveSpawner>();
    for (int k = 1; k <= lanes; ++k) spawner->spawnPoints.emplace_back(engine::GameObject::Create("Spawn"));
    ws->SetActive(true);

    engine::GameObject* po = engine::GameObject::Create("ObjectPooler");
    po->SetActive(false);
    pool = po->AddComponent<ObjectPooler>();
    using P = ObjectPooler::Pooltype;
    auto add = [&](const char* tag, const char* tmpl, P type, int size) {
      for (auto& p : pool->pools)
        if (p.tag == tag) {
          p = {tag, engine::Templates::Get(tmpl), type, size};
          return;
        }
      pool->pools.push_back({tag, engine::Templates::Get(tmpl), type, size});
    };
    add("Walker", "Walker", P::EnemyUnit, 3);
    add("M1", "Rifleman", P::EnemyUnit, 2);
    add("EnemyParachute", "Paratrooper", P::EnemyUnit, 1);
    add("JU87", "Bomber", P::EnemyUnit, 1);
    add("EnemyM1Bullet", "Bullet", P::EnemyM1Bullet, 6);
    add("AudioSource", "Sound", P::AudioSource, 4);
    for (const char* tag : {"KillAward4", "KillAward8", "KillAward10", "KillAward50", "MuzzleFlash", "Blood",
                            "Hitmetal", "Plane01Explosion", "TrackFire"})
      add(tag, "Mark", P::GameObject, 2);
    for (const ExtraPool& p : extraPools) add(p.tag, p.prefab, p.type, p.size);
    po->SetActive(true);

    rt.Step();
    for (int i = 0; i < 200 && !pool->done; ++i) rt.Step(0.02f);
    ASSERT_TRUE(pool->done);
    engine::Time::setTimeScale(1);
  }

  // An enemy from the pool at the start of its lane, walking, as the director spawns it.
  EnemyUnit* Spawn(const char* tag = "Walker", int lane = 1) {
    EnemyUnit* e = pool->SpawnEnemyUnitFromPool(tag, Waypoint(lane, 0), engine::Quat(1, 0, 0, 0), lane);
    if (e) e->SetPlaced(true);
    return e;
  }

  // A player unit: a solid box tagged "Unit" on the unit layer.
  Unit* MakeUnit(UnitWeapon kind, engine::Vec3 at, bool placed = true) {
    engine::GameObject* go = engine::GameObject::Create("Soldier");
    go->tag = "Unit";
    go->layer = engine::LayerMask::NameToLayer("Unit");
    go->transform()->setPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {1, 6, 1};
    box->center = {0, 3, 0};
    Unit* u = go->AddComponent<Unit>();
    u->unitWeapon = kind;
    u->placed = placed;
    u->maxHealth = 100;
    u->health = 100;
    return u;
  }

  // A collider tagged `tag` on the obstacle layer.
  engine::GameObject* MakeWall(const char* tag, engine::Vec3 at, engine::Vec3 size) {
    engine::GameObject* go = engine::GameObject::Create(tag);
    go->tag = tag;
    go->layer = engine::LayerMask::NameToLayer("Obstacle");
    go->transform()->setPosition(at);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    return go;
  }

  // Frames of 1/60 s until `done` holds, at most `seconds` of them.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) {
      if (done()) return true;
      rt.Step();
    }
    return done();
  }
};
