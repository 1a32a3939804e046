#pragma once
// The enemy rifleman, beside its EnemyUnit: walks its path, stops to shoot
// the placed unit its enemy component picks, and at the end of the path
// shoots at the base, magazine after magazine. A paratrooper or a car's
// passenger first sinks until it touches the path. Shots come from the
// firing clip's InstantiadBullet events.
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

class EnemyM1Controller : public engine::Component, public IPooledObject, public EnemyGunnerState {
 public:
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;
  engine::RaycastHit collisionHit;

  EnemyM1Controller() : EnemyGunnerState(5) {}
  engine::Ref<engine::Animator> parachuteAnim;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // Fires one bullet; called by the firing clip's events.
  void InstantiadBullet();

  static void Reflect(engine::TypeBuilder<EnemyM1Controller>& t);

 private:
  void Landing();
};
