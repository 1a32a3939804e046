#pragma once
// The armoured car's fire control: the nearest visible ground enemy, a
// machine gun fired through the fire animation (one InstantiadBullet event
// per round, several in burst mode with "ArmoredI4"), a magazine refilled on
// a timer also while no target is in range, and the parachute landing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class UnitArmordController : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 20;
  engine::Ref<engine::Transform> myTarget;
  float relaodingDelay = 1;
  std::vector<std::string> shooting;

  void Start() override;
  void Update() override;

  // The animation event of one round.
  void InstantiadBullet();
  float RangeRadious() const { return rangeRadious; }

  static void Reflect(engine::TypeBuilder<UnitArmordController>& t);

 private:
  void Landing();
  void FireControl(float dt);
  void Fire();
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  engine::Ref<engine::Animator> anim;
  float rangeRadious = 0;
  engine::Ref<UpgradesManager> upgradesManager;
  bool ArmoredI0 = false, ArmoredI1 = false, ArmoredI2 = false, ArmoredI3 = false, ArmoredI4 = false;
  engine::Ref<ObjectPooler> objectPooler;
};
