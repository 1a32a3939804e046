#pragma once
// The attack plane's explosive bullet, pooled under "EnemyPlaneAttackBullet":
// flies straight, and on touching a unit, a wall or the ground bursts among
// the player's units in three bands of its radius.
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/GameObject.h"

class EnemyPlaneAttackBullet : public Projectile<float> {
 public:
  ShooterTag<EnemyUnit> soldierTag;
  float damageRadius = 6;
  std::vector<std::string> shooting;
  engine::Ref<engine::GameObject> audioSourcePrefab;

  void OnTriggerEnter(engine::Collider& other) override;

  void SetSoldierTag(EnemyUnit* value) { soldierTag = value; }

  static void Reflect(engine::TypeBuilder<EnemyPlaneAttackBullet>& t);
};
