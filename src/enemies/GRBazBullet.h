#pragma once
// The enemy bazooka's rocket, pooled under "EnemyBazookaBullet": flies
// straight, or homes on the fighter plane it was fired at; bursts on units
// and on scenery and hurts the placed units in three bands. The plane takes
// it whole, or dodges it with "SpitfireI2".
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/GameObject.h"

class GRBazBullet : public Projectile<float> {
 public:
  engine::Ref<engine::Transform> target;
  bool follow = false;
  float damageRadius = 10;
  std::vector<std::string> shooting;
  engine::Ref<engine::GameObject> audioSourcePrefab;
  ShooterTag<EnemyUnit> soldierTag;

  GRBazBullet() { waitAfterDie = 3; }

  void OnTriggerEnter(engine::Collider& other) override;

  void SetTarget(engine::Transform* value) { target = value; }
  void SetSoldierTag(EnemyUnit* value) { soldierTag = value; }

  static void Reflect(engine::TypeBuilder<GRBazBullet>& t);

 protected:
  // Every flight starts without homing.
  void OnRespawn() override;
  void Fly(float dt) override;
};
