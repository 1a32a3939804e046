#pragma once
// The rifleman's fire control: takes the nearest visible enemy of its unit's
// ground list, fires on a timer through its fire animation (whose event
// calls InstantiadBullet), reloads, throws a grenade with "M1I0", and lands
// by parachute when dropped from the air. The cycle the other shooting units
// repeat with their own variations.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class SphereCollider;
}  // namespace engine
class ObjectPooler;
class Unit;
class UpgradesManager;

class M1Controller : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 8;
  engine::Ref<engine::Transform> myTarget;
  float relaodingDelay = 1;
  bool startFiring = false;
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;
  float rangeRadious = 0;
  engine::Ref<UpgradesManager> upgradesManager;
  bool M1I0 = false, M1I1 = false, M1I2 = false, M1I3 = false, M1I4 = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The animation event of the shot.
  void InstantiadBullet();
  // Waits 0.2 s of game time; nothing starts it.
  engine::Routine PassiveTrigger();

  static void Reflect(engine::TypeBuilder<M1Controller>& t);

 private:
  void UpgradeLatch();
  void FireControl(float dt);
  void Fire();
  void Reload(float dt);
  void ThrowGrenade();
  void SetBool(const char* name, bool value);

  bool grenadeThrow = false;
  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  bool reloadingToggle = false;
  engine::Ref<engine::Animator> anim;
  float orgenalRangeRadious = 0;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<engine::SphereCollider> collider;
  engine::Ref<engine::Animator> parachuteAnim;
  engine::Vec3 direction{0, 0, 0};
  float hitDis = 0;
};
