#pragma once
// The bayonet charger, beside its EnemyUnit: no gun and no path. It stands
// and sweeps its range sphere from 0 to 180 a unit a frame until a placed
// unit enters it, runs straight at that unit and stabs it within reach;
// every stab slows it to a fifth for 3 s.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class SphereCollider;
}  // namespace engine
class EnemyUnit;
class Unit;

class EnemyM1BayonetController : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<Unit> unitTarget;
  float force = 0;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SphereCollider> range;

  void OnObjectSpawn() override;
  void Start() override;
  void Update() override;

  void SlowSpeed();
  engine::Routine ReturnSpeed();

  static void Reflect(engine::TypeBuilder<EnemyM1BayonetController>& t);

 private:
  void SetTargetBool(bool value);
};
