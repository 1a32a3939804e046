#pragma once
// The enemy tank, beside its EnemyUnit: drives its path, sweeps its turret
// while idle, turns it onto an engaged target and fires one shell at a time
// once it points within 12 degrees; the firing clip's event (relayed by
// TankFireTrigger) makes the shot. At its last waypoint it blows itself up,
// which costs the base 50 in hold-the-line.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class EnemyUnit;
class ObjectPooler;

class EnemyTankController : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  std::vector<std::string> explosionsAudio;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<engine::Transform> bulletProjector;
  bool right = false;
  engine::Ref<engine::Transform> Barrel;
  float rotSpeed = 30;
  float timer = 2.5f;
  engine::Ref<engine::Animator> anim;
  float fireElapsedTime = 0;
  float fireRate = 0.2f;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  bool startFiring = false;
  std::vector<std::string> shooting;
  engine::Ref<engine::Animator> anim2;
  float timeToReMag = 0;
  bool fired = false;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The shot; called through TankFireTrigger.Fire by the firing clip.
  void InstantiadBullet();

  static void Reflect(engine::TypeBuilder<EnemyTankController>& t);

 private:
  void Fire();
  void Reloading();
  void SelfDestruct();
  void SetBools(bool attacking, bool firing);
};
