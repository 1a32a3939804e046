#pragma once
// The pooled sniper bullet of the sniper unit and of the commander: flies
// straight and hits one enemy, counting the hit for the commander's streak;
// the commander's special bullet passes through every enemy on its way and
// counts nothing.
#include "battle/Projectile.h"

class NewCommanderController;
class Unit;

class SniperBullet : public Projectile<int> {
 public:
  bool special = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetUnitTag(Unit* value) { unitTag = value; }

  static void Reflect(engine::TypeBuilder<SniperBullet>& t);

 private:
  ShooterTag<Unit> unitTag;
  engine::Ref<NewCommanderController> commanderController;
};
