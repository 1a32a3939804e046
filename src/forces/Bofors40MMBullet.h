#pragma once
// The anti-aircraft gun's pooled 40 mm shell: homes on an aircraft and hits
// it alone; against ground enemies it bursts in three damage bands.
#include "battle/Projectile.h"

class Unit;

class Bofors40MMBullet : public Projectile<int> {
 public:
  engine::Ref<engine::Transform> target;
  float damageRadius = 0;
  // Carried for the unit's slow; this shell applies none.
  float slowing = 0;
  bool canFollow = false;

  Bofors40MMBullet() { waitAfterDie = 3; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetSlowing(float value) { slowing = value; }
  // The firing unit: the attacker of each hit.
  void SetUnitTag(Unit* value) { unitTag = value; }

  static void Reflect(engine::TypeBuilder<Bofors40MMBullet>& t);

 protected:
  void OnRespawn() override;
  void Fly(float dt) override;

 private:
  int oldDamage = 0;
  ShooterTag<Unit> unitTag;
};
