#pragma once
// The shotgun soldier's fire control: at the nearest visible enemy of its
// ground list it fires a fan of six rifle pellets, seven with its last
// upgrade, each carrying a share of the unit's damage; poor aim beyond a
// third of its reference distance; a reload sound once per reload.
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

class ShotgunController : public engine::Component {
 public:
  int magazineCapacity = 4;
  engine::Ref<engine::Transform> bulletProjector;
  float relaodingDelay = 1;
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;

  void Start() override;
  void Update() override;

  // The animation event of one shot.
  void InstantiadBullet();
  // The animation event of the reload clip.
  void ReloadSound();

  bool StartFiring() const { return startFiring; }
  bool Latched(int tier) const { return latch_[tier]; }
  float RangeRadious() const { return rangeRadious; }

  static void Reflect(engine::TypeBuilder<ShotgunController>& t);

 private:
  void UpgradeLatch();
  void Fire();
  void Reloading(float dt);
  void Fan(int n, const float* yaws, int damage);
  void SetBool(const char* name, bool value);

  engine::Ref<Unit> unit;
  engine::Ref<engine::Transform> myTarget;
  bool startFiring = false;
  float fireElapsedTime = 0;
  float reloadingElapsedTime = 0;
  bool reloadingToggle = false;
  engine::Ref<engine::Animator> anim;
  float rangeRadious = 0;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<engine::SphereCollider> collider;
  // ShotgunI0 ... ShotgunI4.
  bool latch_[5] = {false, false, false, false, false};
};
