#pragma once
// The armoured car's pooled machine-gun bullet: flies straight and hits one
// enemy, slowing it at every hit.
#include "battle/Projectile.h"

class Unit;

class UnitArmordBullet : public Projectile<int> {
 public:
  float slowing = 0;

  void OnTriggerEnter(engine::Collider& other) override;

  void SetSlowing(float value) { slowing = value; }
  void SetUnitTag(Unit* value) { unitTag = value; }

  static void Reflect(engine::TypeBuilder<UnitArmordBullet>& t);

 private:
  ShooterTag<Unit> unitTag;
};
