#pragma once
// The mortar's fire control: it takes an enemy armoured car before anything
// else, else the nearest listed enemy, needs no line of sight, and lobs
// shells on a high arc with one of eight fixed impulses by distance. An enemy
// it has started a shot at within 50 leaves its list. The magazine refills
// on a timer.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "forces/Combat.h"

namespace engine {
class Animator;
}
class M2MortarBullet;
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

  // The impulse for a squared distance `s` (combat::LobImpulse).
  static float ImpulseFor(float s);
  // The shot of both lobbing weapons: the launch sound at `from`, `barrel`
  // turned at `target` and raised by `raise` degrees, one round off the
  // unit's magazine, then the shell of pool `tag` from the barrel: `load`
  // sets the `impulse` first (CalculateVelocty) and whatever else it adds,
  // then the shell is thrown and carries the unit's damage and tag; last the
  // muzzle blast.
  static void Lob(ObjectPooler& pool, Unit& unit, engine::Transform& barrel, const engine::Vec3& target,
                  const engine::Vec3& from, const std::vector<std::string>& shooting, float raise, const char* tag,
                  const float& impulse, const std::function<void(M2MortarBullet&)>& load);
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
