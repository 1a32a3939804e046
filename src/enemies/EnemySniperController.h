#pragma once
// The enemy sniper, beside its EnemyUnit: the rifleman's walk, halt and fire
// cycle, always aimed exactly at the target, deaf to the hold-fire flag, and
// walking in its frame call. One that arrives from above sinks onto the path
// and is gone for good if it misses it.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "enemies/EnemyGunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
}
class EnemyUnit;
class ObjectPooler;

class EnemySniperController : public engine::Component, public IPooledObject, public EnemyGunnerState {
 public:
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;
  engine::RaycastHit collisionHit;

  EnemySniperController() : EnemyGunnerState(5) {}

  void OnObjectSpawn() override;
  void Start() override;
  void Update() override;

  void InstantiadBullet();

  static void Reflect(engine::TypeBuilder<EnemySniperController>& t);

 private:
  // False when the sniper's object was destroyed.
  bool Landing();
};
