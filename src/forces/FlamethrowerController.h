#pragma once
// The flamethrower's fire control: at the nearest visible enemy of its
// ground list it sends out a flame on each shot, reloads even with no enemy
// about, and lands by parachute when dropped from the air.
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

class FlamethrowerController : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 3;
  engine::Ref<engine::Transform> myTarget;
  float relaodingDelay = 1;
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;
  engine::Ref<UpgradesManager> upgradesManager;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The animation event of one flame.
  void InstantiadBullet();

  float RangeRadious() const { return rangeRadious; }
  bool Latched(int tier) const { return latch_[tier]; }

  static void Reflect(engine::TypeBuilder<FlamethrowerController>& t);

 private:
  void UpgradeLatch();
  void FireControl(float dt);
  void Fire();
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  bool reloadingToggle = false;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  float rangeRadious = 0;
  float orgenalRangeRadious = 0;
  // FlamethrowerI0 ... FlamethrowerI4.
  bool latch_[5] = {false, false, false, false, false};
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<engine::SphereCollider> collider;
};
