#pragma once
// The enemy rifleman, beside its EnemyUnit: walks its path, stops to shoot
// the placed unit its enemy component picks, and at the end of the path
// shoots at the base, magazine after magazine. A paratrooper or a car's
// passenger first sinks until it touches the path. Shots come from the
// firing clip's InstantiadBullet events.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
}
class EnemyUnit;
class ObjectPooler;

class EnemyM1Controller : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 5;
  float fireElapsedTime = 0;
  float fireRate = 0.2f;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;
  engine::Ref<engine::GameObject> dust;
  engine::RaycastHit collisionHit;
  engine::Ref<ObjectPooler> objectPooler;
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
  void SetBool(const char* name, bool value);
  void ShowDust(bool value);
};
