#pragma once
// The enemy fixture with a pool of every ground kind, their projectiles and
// effects, and small helpers for the kinds' tests.
#include "src/enemies/EnemyFixture.h"

struct KindsFixture : EnemyFixture {
  void Configure() override {
    using P = ObjectPooler::Pooltype;
    lanes = 5;
    extraPools = {
        {"M1Bayonet", "Charger", P::EnemyUnit, 2},     {"Sniper", "Sniper", P::EnemyUnit, 2},
        {"EnemyM2", "Mortar", P::EnemyUnit, 1},        {"EnemyCar", "Car", P::EnemyUnit, 2},
        {"EnemyCarBayonet", "BayonetCar", P::EnemyUnit, 1}, {"Tank", "Tank", P::EnemyUnit, 1},
        {"Armored", "Armored", P::EnemyUnit, 1},       {"Bazooka", "Bazooka", P::EnemyUnit, 1},
        {"Bicycle", "Bicycle", P::EnemyUnit, 1},       {"EnemyMotorCycle", "Motorcycle", P::EnemyUnit, 1},
        {"BigTank", "BigTank", P::EnemyUnit, 1},
        {"EnemySniperBullet", "SniperBullet", P::EnemySniperBullet, 3},
        {"EnemyArmoredBullet", "ArmoredBullet", P::EnemyArmoredBullet, 4},
        {"Tank_shell", "TankShell", P::TankBullet, 2},
        {"EnemyBazookaBullet", "Rocket", P::EnemyBazookaBullet, 1},
        {"UnitM2MortarBullet", "MortarShell", P::UnitM2MortarBullet, 1},
        {"BicycleExplosion", "Mark", P::GameObject, 2}, {"TankExplosion", "Mark", P::GameObject, 2},
        {"BazookaExplosion", "Mark", P::GameObject, 2}, {"BombExplosion", "Mark", P::GameObject, 2},
        {"MortarMuzzle", "Mark", P::GameObject, 2},    {"DeadSoldier", "Mark", P::GameObject, 2},
    };
  }

  template <class C>
  static C* Of(EnemyUnit* e) {
    return e ? e->GetComponent<C>() : nullptr;
  }
  // A ground piece tagged `tag` whose top lies at height 0.
  engine::GameObject* Ground(const char* tag, engine::Vec3 at, engine::Vec3 size = {20, 1, 20}) {
    engine::GameObject* g = MakeWall(tag, at - engine::Vec3(0, size.y / 2, 0), size);
    g->layer = engine::LayerMask::NameToLayer("Ground");
    return g;
  }
  // Engaged at `u`: listed first, past the first waypoints, a round ready.
  static void Engage(EnemyUnit* e, Unit* u) {
    e->units = {engine::Ref<Unit>(u)};
    e->pathCount = 5;
    e->target = e->Targets()[5];
    if (e->magazine < 1) e->magazine = 1;
  }
  // Angle in degrees between a transform's facing and the way to `point`.
  static float AimError(const engine::Transform* t, engine::Vec3 point) {
    return engine::math::Angle(t->forward(), point - t->position());
  }
};
