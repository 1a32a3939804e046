#pragma once
// The mortar's fire control: it takes an enemy armoured car before anything
// else, else the nearest listed enemy, needs no line of sight, and lobs
// shells on a high arc with one of eight fixed impulses by distance. An enemy
// it has started a shot at within 50 leaves its list. The magazine refills
// on a timer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "forces/Combat.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class M2MortarController : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 3;
  engine::Ref<engine::Transform> myTarget;
  float relaodingDelay = 1;
  float waitAnimationToShoot = 0.3f;
  std::vector<std::string> shooting;
  bool M2MortarI0 = false, M2MortarI1 = false, M2MortarI2 = false, M2MortarI3 = false, M2MortarI4 = false;
  float disToFire = 0;

  void Start() override;
  void Update() override;

  engine::Routine Fire();
  // The firing clip's event: one shell.
  void InstantiadBullet();
  void CalculateVelocty(const engine::Vec3& target, const engine::Vec3& origin, float time);

  // The impulse for a squared distance `s`: the first row of the table that holds.
  static float ImpulseFor(float s);
  // The target choice of both lobbing weapons: the first entry that is an
  // enemy armoured car, else the nearest entry; -1 for none.
  static int ArmouredFirst(const combat::TargetList& list, const engine::Vec3& from);
  // Within this distance an enemy shot at leaves the target list.
  static constexpr float kDropDistance = 50;

  static void Reflect(engine::TypeBuilder<M2MortarController>& t);

 private:
  void Latch();
  void FireControl(float dt);
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<ObjectPooler> objectPooler;
};
