#pragma once
// The enemy motorcycle, beside its EnemyUnit: rides its path and never
// halts, while its sidecar gunner shoots; at the last waypoint it blows
// itself up (costing the base 50 in hold-the-line) and vanishes at once.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyMotorCucleArmored;
class EnemyUnit;
class ObjectPooler;

class EnemyMotorcycleController : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  std::vector<std::string> explosionsAudio;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<EnemyMotorCucleArmored> armored;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<EnemyMotorcycleController>& t);
};
