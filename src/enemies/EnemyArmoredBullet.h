#pragma once
// The enemy machine-gun bullet, pooled under "EnemyArmoredBullet" and fired
// by the armoured car, the sidecar gunner and the big tank's turret: flies
// straight and hurts the first player unit it touches.
#include "battle/Projectile.h"

class EnemyArmoredBullet : public Projectile<float> {
 public:
  ShooterTag<EnemyUnit> soldierTag;

  void OnTriggerEnter(engine::Collider& other) override;
  void SetSoldierTag(EnemyUnit* value) { soldierTag = value; }

  static void Reflect(engine::TypeBuilder<EnemyArmoredBullet>& t);
};
