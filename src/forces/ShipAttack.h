#pragma once
// The gunboat's turret, a scene object: while a wave's spawn loop runs it
// shells six fixed aim points in turn from three muzzles on its own fire
// timer (the "Attack" clip's event calls Fire); otherwise its turret sweeps
// idly. Its rockets credit the Unit on the same object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class WaveSpawner;

class ShipAttack : public engine::Component {
 public:
  engine::Ref<engine::Transform> tower;
  std::vector<engine::Ref<engine::Transform>> projectile;
  std::vector<engine::Ref<engine::Transform>> myTarget;
  int damage = 100;
  int bulletSpeed = 60;
  std::string sound;
  float fireRate = 3;
  float timer = 2.5f;
  bool right = false;
  float staticRotSpeed = 10;

  void Start() override;
  void Update() override;

  // The "Attack" clip's event: one rocket.
  void Fire();
  int FireCounter() const { return fireCounter; }
  int TargetCounter() const { return targetCounter; }

  static void Reflect(engine::TypeBuilder<ShipAttack>& t);

 private:
  void TriggerAttack();
  void RotateTower(float dt);

  engine::Ref<WaveSpawner> waveSpawner;
  engine::Ref<engine::Animator> anim;
  int fireCounter = 0;
  int targetCounter = 0;
  engine::Ref<ObjectPooler> objectPooler;
  float timeElapse = 0;
  float rotSpeed = 0;
  engine::Ref<Unit> u;
  // Fewer than three muzzles or six aim points: it only sweeps.
  bool armed = false;
};
