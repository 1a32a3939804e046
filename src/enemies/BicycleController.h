#pragma once
// The enemy bicycle bomber, beside its EnemyUnit: rides its path and, at its
// last waypoint, blows up among the units around it in three bands (the
// base is spared) and is gone.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyUnit;
class ObjectPooler;

class BicycleController : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  float radious = 15;
  float damage = 100;
  float force = 0;
  std::vector<std::string> explosionsAudio;
  engine::Ref<ObjectPooler> objectPooler;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<BicycleController>& t);
};
