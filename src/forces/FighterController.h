#pragma once
// The fighter plane's second flight controller: it circles banked at height
// 80 or more until a target more than about 187 away shows, turns until the
// target lies within 6 degrees ahead, dives at half pitch firing whenever a
// 30-wide sphere cast reaches an enemy, and gives up at height 38. The input
// axes bend its flight on a keyboard.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

class ObjectPooler;
class Unit;
class UpgradesManager;
class WaveSpawner;

class FighterController : public engine::Component {
 public:
  float flySpeed = 40;
  float yawAmount = 120;
  float yaw = 0;
  float timeToFire = 4;
  float timeElaped = 0;
  std::vector<std::string> shooting;
  float fireRate = 0.25f;
  float firingTimeElapsed = 0;
  int firedBullet = 0;
  engine::Ref<engine::Transform> myTarget;
  float RangeRadious = 300;
  bool SpitfireI0 = false, SpitfireI1 = false, SpitfireI2 = false, SpitfireI3 = false, SpitfireI4 = false;
  bool attacking = false;
  float timeToDrop = 5;
  float timeToDropElapsedTime = 0;
  engine::Ref<engine::GameObject> bomb;
  engine::Ref<engine::GameObject> attackUI;
  engine::Ref<engine::GameObject> currentAttackUI;
  bool readyToFire = false;
  engine::LayerMask enemyLayerMask;
  engine::Ref<engine::Transform> bulletProjector01;
  engine::Ref<engine::Transform> bulletProjector02;
  float maxPitch = 30;
  float maxRoll = 40;
  float currentHitDistance = 0;
  bool moveDir = false;
  bool inSight = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void MoveForward(engine::Transform* target);
  void Firing();

  static void Reflect(engine::TypeBuilder<FighterController>& t);

 private:
  void EndAttack();

  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<WaveSpawner> waveSpawner;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<Unit> unit;
  engine::Ref<engine::Transform> canvas3D;
};
