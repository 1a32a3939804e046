#pragma once
// The machine gunner's fire control: fast, cheap bullets at the nearest
// visible enemy of its ground list, an accuracy that falls off with
// distance, a magazine and a reload pause; switches to its second enemy when
// the line of fire is blocked.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "forces/Combat.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class MGController : public engine::Component {
 public:
  // Sure below a third of the range, exact with chance 0.6 up to half of it
  // and 0.4 beyond.
  static constexpr combat::AccuracyBands accuracy{3, 2, 0.4f, 0.6f};

  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 40;
  float fireElapsedTime = 0;
  float relaodingDelay = 1;
  float waitAnimationToShoot = 0.1f;
  std::vector<std::string> shooting;
  engine::LayerMask blockLayerMask;
  engine::Ref<UpgradesManager> upgradesManager;

  void Start() override;
  void Update() override;

  // The animation event of one bullet.
  void InstantiadBullet();
  // An animation event: records the muzzle's yaw once.
  void SetBulletProjectorYRotation();

  float RangeRadious() const { return rangeRadious; }
  engine::Transform* Target() const { return myTarget.get(); }
  bool Latched(int tier) const { return latch_[tier]; }

  static void Reflect(engine::TypeBuilder<MGController>& t);

 private:
  engine::Routine Fire();
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  float bulletProjectorYRotation = 0;
  engine::Ref<engine::Transform> myTarget;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  float rangeRadious = 0;
  // MGI0 ... MGI4.
  bool latch_[5] = {false, false, false, false, false};
  engine::Ref<ObjectPooler> objectPooler;
};
