#pragma once
// The fighter plane's first flight controller: it climbs nose-up below
// height 90 and circles right above it, heads back to (0, 90, 0) when it
// strays, and after `timeToFire` seconds of cruising takes the first live
// enemy in reach (never a dive bomber), dives on it at half speed firing up
// to nine pairs of shells below height 70.7, and pulls up below 50. With
// "SpitfireI4" it drops bombs on a timer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Bomb;
class ObjectPooler;
class Unit;
class UpgradesManager;
class WaveSpawner;

class Plane01Controller : public engine::Component {
 public:
  int speed = 30;
  float timeToFire = 4;
  float timeElaped = 0;
  engine::Ref<engine::Transform> bulletProjector01;
  engine::Ref<engine::Transform> bulletProjector02;
  float fireRate = 0.25f;
  float firingTimeElapsed = 0;
  int firedBullet = 0;
  engine::Ref<engine::Transform> myTarget;
  float RangeRadious = 150;
  float distance = 0;
  bool Fired = false;
  std::vector<std::string> shooting;
  bool SpitfireI0 = false, SpitfireI1 = false, SpitfireI2 = false, SpitfireI3 = false, SpitfireI4 = false;
  float timeToDrop = 5;
  float timeToDropElapsedTime = 0;
  engine::Ref<engine::GameObject> bomb;
  engine::Ref<engine::GameObject> attackUI;
  engine::Ref<engine::GameObject> currentAttackUI;
  bool readyToFire = false;
  bool outOfRange = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<Plane01Controller>& t);

 private:
  void Search();
  void Cruise(float dt);
  void Attack(float dt);
  void EndAttack(float dt);
  void DropBombs(float dt);
  void Forward(float amount);

  engine::Ref<WaveSpawner> waveSpawner;
  engine::Ref<Unit> unit;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<engine::Transform> canvas3D;
};
