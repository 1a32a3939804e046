#pragma once
// The pooled machine-gun bullet of the machine gunner and the half-track:
// flies straight and hits one enemy, or two with the pierce upgrade, slowing
// them with the slow upgrade.
#include "battle/Projectile.h"

class Unit;
class UpgradesManager;

class MGBullet : public Projectile<int> {
 public:
  float slowing = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetSlowing(float value) { slowing = value; }
  void SetUnitTag(Unit* value) { unitTag = value; }
  int BulletThrough() const { return bulletThrough; }

  static void Reflect(engine::TypeBuilder<MGBullet>& t);

 protected:
  // The pierce count starts over at every flight.
  void OnRespawn() override { bulletThrough = 0; }

 private:
  ShooterTag<Unit> unitTag;
  int bulletThrough = 0;
  engine::Ref<UpgradesManager> upgradesManager;
};
