#pragma once
// The rifle grenade, a rigid body from the pool "UnitM1Grenade" thrown by the
// rifleman and by a dying shield bearer: it goes off only on the enemy path,
// in three damage bands of its radius. Its rigid body flies it and the pool
// does not reset it, so it takes only the shooter tag and the blast of the
// projectile shape, not the Projectile base.
#include "battle/Projectile.h"

class ObjectPooler;
class Unit;

class Grenade : public engine::Component {
 public:
  float damage = 0;
  int force = 0;
  float radious = 9;
  float waitAfterDie = 5;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The thrower. Its armour penetration is copied now, since the thrower may
  // be gone (a dying shield bearer) before the grenade lands.
  void SetUnitTag(Unit* value) { unitTag = value; }
  // The lifetime restore of the pooled projectiles; the pool does not call
  // it for grenades, and nothing counts the lifetime down.
  void OnObjectSpawn();

  static void Reflect(engine::TypeBuilder<Grenade>& t);

 private:
  void Explode();

  engine::Ref<ObjectPooler> objectPooler;
  float waitTemp = 0;
  ShooterTag<Unit> unitTag;
};
