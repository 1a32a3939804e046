#pragma once
// The pooled rifle bullet, fired by the rifleman, the SMG gunner and the
// shotgun soldier: flies straight along its facing and hits one enemy.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"

class ObjectPooler;
class Unit;

class M1Bullet : public engine::Component, public IPooledObject {
 public:
  int damage = 0;
  // Carried for the unit's slow; a rifle bullet's hit applies none.
  float slowing = 0;
  float force = 0;
  float waitAfterDie = 2;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnObjectSpawn() override;

  void SetSpeed(int value) { speed = value; }
  void SetDamage(int value) { damage = value; }
  void SetSlowing(float value) { slowing = value; }
  // The firing unit: the attacker of each hit. Its armour penetration is
  // copied now, since the unit may be gone before the bullet lands.
  void SetUnitTag(Unit* value);

  static void Reflect(engine::TypeBuilder<M1Bullet>& t);

 private:
  int speed = 0;
  engine::Ref<Unit> unitTag;
  bool fired = false;  // a unit fired it: only then do hits count
  int armorPenetration = 0;
  engine::Ref<ObjectPooler> objectPooler;
  float waitTemp = 0;
};
