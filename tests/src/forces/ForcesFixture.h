#pragma once
// A small battle for the player's units: the battle core of BattleFixture,
// plus the upgrade catalogue with every key, the unit bar, the world canvas
// and the object pool of the forces' pool list; helpers make units and
// stand-in enemies in code or from the game's templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "forces/Unit.h"
#include "forces/UnitRange.h"
#include "forces/UpgradesManager.h"
#include "src/battle/BattleFixture.h"
#include "support/PoolList.h"

struct ForcesFixture : BattleFixture {
  UpgradesManager* upgrades = nullptr;
  MouseController* bar = nullptr;
  ObjectPooler* pool = nullptr;

  static constexpr const char* kPrefixes[] = {"M1",     "Bazooka",     "Sniper", "MG",    "Bicycle",      "Medic",
                                              "Armored", "M2Mortar",   "Spitfire", "Bayonet", "Bofors",   "M3HalfTrack",
                                              "SMG",    "Canon",       "Flamethrower", "Shotgun", "GL", "Shiled"};

  // Runs before the battle core's first frame.
  virtual void ConfigureForces() {}

  void Configure() override {
    engine::GameObject* um = engine::GameObject::Create("UpgradesManager");
    um->tag = "UpgradesManager";
    upgrades = um->AddComponent<UpgradesManager>();
    for (const char* p : kPrefixes) {
      UpgradesManager::UpgradeDetails group;
      group.name = p;
      for (int i = 0; i < 5; ++i) group.unitUpgrades.push_back({std::string(p) + "I" + std::to_string(i), false});
      upgrades->upgrades.push_back(group);
    }
    upgrades->UpdateDic();
    engine::GameObject* mc = engine::GameObject::Create("MouseController");
    mc->tag = "MouseController";
    bar = mc->AddComponent<MouseController>();
    bar->allFeedBackIcons = {engine::Templates::Get("FeedBackIconArmored"), engine::Templates::Get("FeedBackIconMega")};
    engine::GameObject* world = engine::GameObject::Create("CanvasWorld");
    world->tag = "CanvasWorld";
    world->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    engine::GameObject* p = engine::GameObject::Create("ObjectPooler");
    pool = p->AddComponent<ObjectPooler>();
    pool->pools.push_back({"AudioSource", engine::Templates::Get("PooledAudio"), ObjectPooler::Pooltype::AudioSource, 4});
    for (const char* file : {"pools_forces.json", "pools_infantry.json"})
      for (const auto& entry : ReadPoolList(std::string(FRONTLINE_FIXTURES_DIR) + "/../../tools/content/" + file))
        pool->pools.push_back(entry);
    ConfigureForces();
  }

  void SetUp() override {
    BattleFixture::SetUp();
    for (int i = 0; i < 100 && !pool->done; ++i) rt.Step(0.02f);
    ASSERT_TRUE(pool->done);
    engine::Time::setTimeScale(1);
  }

  void Own(const std::string& key) { upgrades->upgradesDic[key] = true; }

  // A unit made in code: body capsule, kinematic body and, as its last
  // child, an inactive range object of radius `range`.
  Unit* MakeUnit(UnitWeapon kind, engine::Vec3 pos, float range = 10) {
    engine::GameObject* g = engine::GameObject::Create(engine::EnumToString(kind));
    g->tag = "Unit";
    g->layer = engine::LayerMask::NameToLayer("Unit");
    g->transform()->setPosition(pos);
    Unit* u = g->AddComponent<Unit>();
    u->unitWeapon = kind;
    u->enemyLayerMask = engine::LayerMask::GetMask({"Default", "Enemy", "Obstacle"});
    auto* body = g->AddComponent<engine::CapsuleCollider>();
    body->isTrigger = true;
    body->height = 2;
    body->center = {0, 1, 0};
    auto* rb = g->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    engine::GameObject* r = engine::GameObject::Create("Range");
    r->layer = engine::LayerMask::NameToLayer("UnitRange");
    r->transform()->SetParent(g->transform(), false);
    auto* sphere = r->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = range;
    r->AddComponent<UnitRange>();
    r->SetActive(false);
    u->rangeObject = r;
    return u;
  }

  // A copy of one of the game's unit templates.
  Unit* FromTemplate(const std::string& name, engine::Vec3 pos, float yaw = 0) {
    engine::GameObject* g = engine::Instantiate(engine::Templates::Get(name), pos, engine::math::Euler(0, yaw, 0));
    return g->GetComponent<Unit>();
  }

  // A stand-in enemy: a tall trigger body on the enemy layer, tagged
  // "EnemyUnit"; its EnemyUnit stays switched off, so it only takes hits.
  EnemyUnit* MakeEnemy(EnemyType type, engine::Vec3 pos, float height = 6, float radius = 0.8f) {
    engine::GameObject* g = engine::GameObject::Create("Enemy");
    g->tag = "EnemyUnit";
    g->layer = engine::LayerMask::NameToLayer("Enemy");
    g->transform()->setPosition(pos);
    auto* e = g->AddComponent<EnemyUnit>();
    e->setEnabled(false);
    e->enemyType = type;
    auto* body = g->AddComponent<engine::CapsuleCollider>();
    body->isTrigger = true;
    body->radius = radius;
    body->height = std::max(height, 2 * radius);
    body->center = {0, height / 2, 0};
    auto* rb = g->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return e;
  }

  // An enemy's health, whichever way its component offers it.
  template <class E>
  static float HealthOf(const E& e) {
    if constexpr (requires { e.Health(); }) return e.Health();
    else return e.health;
  }

  // A pool entry whose copies are of a plain marker object named `tag`.
  void AddMarkerPool(const std::string& tag) {
    engine::GameObject* marker = engine::GameObject::Create(tag);
    marker->SetActive(false);
    pool->pools.push_back({tag, marker, ObjectPooler::Pooltype::GameObject, 4});
  }

  void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  void Seconds(float s, float dt = 1.f / 60.f) { rt.RunFor(s, dt); }
};
