#pragma once
// The enemy tank's shell, pooled under "Tank_shell": flies straight, passes
// through everything but the player's units, and bursts among the placed
// units in three bands; the fighter plane caught in it takes it whole, or
// dodges it with "SpitfireI2".
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/GameObject.h"

class TankBullet : public Projectile<float> {
 public:
  engine::Ref<engine::Transform> target;
  bool follow = false;
  float damageRadius = 12;
  std::vector<std::string> shooting;
  engine::Ref<engine::GameObject> audioSourcePrefab;
  ShooterTag<EnemyUnit> soldierTag;

  TankBullet() { waitAfterDie = 3; }

  void OnTriggerEnter(engine::Collider& other) override;

  void SetTarget(engine::Transform* value) { target = value; }
  void SetSoldierTag(EnemyUnit* value) { soldierTag = value; }

  static void Reflect(engine::TypeBuilder<TankBullet>& t);

 protected:
  void Fly(float dt) override;
};
