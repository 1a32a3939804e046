#pragma once
// The enemy rifle bullet, pooled under "EnemyM1Bullet": flies along its
// forward axis, hurts the first player unit it touches, damages the base it
// passes through, and switches itself off when its life runs out. Aimed at
// the player's fighter plane it homes on it.
#include "battle/Projectile.h"
#include "engine/core/GameObject.h"

class EnemyUnit;

class EnemyM1Bullet : public Projectile<float> {
 public:
  ShooterTag<EnemyUnit> soldierTag;
  engine::Ref<engine::GameObject> target;

  void OnTriggerEnter(engine::Collider& other) override;

  void SetSoldierTag(EnemyUnit* value) { soldierTag = value; }

  static void Reflect(engine::TypeBuilder<EnemyM1Bullet>& t);

 protected:
  void Fly(float dt) override;
};
