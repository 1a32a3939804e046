#pragma once
// The pooled rifle bullet, fired by the rifleman, the SMG gunner and the
// shotgun soldier: flies straight along its facing and hits one enemy.
#include "battle/Projectile.h"

class Unit;

class M1Bullet : public Projectile<int> {
 public:
  // Carried for the unit's slow; a rifle bullet's hit applies none.
  float slowing = 0;

  void OnTriggerEnter(engine::Collider& other) override;

  void SetSlowing(float value) { slowing = value; }
  // The firing unit: the attacker of each hit. Only a bullet with one hits.
  void SetUnitTag(Unit* value) { unitTag = value; }

  static void Reflect(engine::TypeBuilder<M1Bullet>& t);

 private:
  ShooterTag<Unit> unitTag;
};
