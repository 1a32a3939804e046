#pragma once
// The enemy rifle bullet, pooled under "EnemyM1Bullet": flies along its
// forward axis, hurts the first player unit it touches, damages the base it
// passes through, and switches itself off when its life runs out. Aimed at
// the player's fighter plane it homes on it.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyUnit;
class ObjectPooler;

class EnemyM1Bullet : public engine::Component, public IPooledObject {
 public:
  int speed = 0;
  float damage = 0;
  float force = 0;
  engine::Ref<EnemyUnit> soldierTag;
  engine::Ref<ObjectPooler> objectPooler;
  // Life left; the template's value is the bullet's lifetime.
  float waitAfterDie = 2;
  float waitTemp = 0;
  engine::Ref<engine::GameObject> target;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetSpeed(int value) { speed = value; }
  void SetDamage(float value) { damage = value; }
  void SetSoldierTag(EnemyUnit* value) { soldierTag = value; }

  static void Reflect(engine::TypeBuilder<EnemyM1Bullet>& t);

 private:
  bool lifetimeKnown = false;
};
