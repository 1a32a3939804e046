#pragma once
// The enemy attack plane, beside its EnemyUnit: flies its path high above the
// roads, and when a placed unit comes into range turns once towards it, flies
// straight on and fires up to seven paired volleys of explosive bullets; then
// it climbs away and leaves unpaid. Shot down, it dives and blows up near the
// ground, frozen battle or not.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyUnit;
class ObjectPooler;

class EnemyPlaneAttackController : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<engine::Transform> bulletProjector01;
  engine::Ref<engine::Transform> bulletProjector02;
  int magazineCapacity = 1;
  float fireRate = 0.5f;
  float firingTimeElapsed = 0;
  int firedBullet = 0;
  bool Fired = false;
  bool dead = false;
  engine::Ref<ObjectPooler> objectPooler;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The climb out of the battle; killed unpaid above height 140.
  void EndTrip();
  // The dying dive; blows up below height 5.
  void Die();

  static void Reflect(engine::TypeBuilder<EnemyPlaneAttackController>& t);

 private:
  void Volley();
  void KillUnpaid();
};
