#pragma once
// The bazooka soldier's fire control: aircraft in range first, else the
// nearest visible ground enemy; one rocket per shot through the fire
// animation (whose event calls InstantiadBullet), a magazine refilled on a
// timer, and the parachute landing of a soldier dropped from the air.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class UnitBazController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> shell;
  engine::Ref<engine::Transform> shellProjector;
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 1;
  engine::Ref<engine::Transform> myTarget;
  float fireElapsedTime = 0;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  bool startFiring = false;
  std::string sound;
  float rangeRadious = 0;
  bool BazookaI0 = false, BazookaI1 = false, BazookaI2 = false, BazookaI3 = false, BazookaI4 = false;

  void Start() override;
  void Update() override;

  // The animation event of the shot: one rocket.
  void InstantiadBullet();
  // Waits 0.2 s of game time; nothing starts it.
  engine::Routine PassiveTrigger();

  static void Reflect(engine::TypeBuilder<UnitBazController>& t);

 private:
  void Landing();
  void FireControl(float dt);
  void Aim(float dt);
  // True when it chose a ground target it sees (an aircraft needs another look).
  bool ClosestEnemy();
  void Fire();
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  engine::Ref<Unit> unit;
  engine::Ref<engine::Animator> anim;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<ObjectPooler> objectPooler;
};
