#pragma once
// The anti-aircraft gun's pooled 40 mm shell: homes on an aircraft and hits
// it alone; against ground enemies it bursts in three damage bands.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ObjectPooler;
class Unit;

class Bofors40MMBullet : public engine::Component, public IPooledObject {
 public:
  int speed = 0;
  engine::Ref<engine::Transform> target;
  int damage = 0;
  float damageRadius = 0;
  // Carried for the unit's slow; this shell applies none.
  float slowing = 0;
  float force = 0;
  float waitAfterDie = 3;
  bool canFollow = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnObjectSpawn() override;

  void SetSpeed(int value) { speed = value; }
  void SetDamage(int value) { damage = value; }
  void SetSlowing(float value) { slowing = value; }
  // The firing unit: the attacker of each hit. Its armour penetration is
  // copied now, since the gun may be gone before the shell lands.
  void SetUnitTag(Unit* value);

  static void Reflect(engine::TypeBuilder<Bofors40MMBullet>& t);

 private:
  int oldDamage = 0;
  engine::Ref<Unit> unitTag;
  int armorPenetration = 0;
  engine::Ref<ObjectPooler> objectPooler;
  float waitTemp = 0;
};
