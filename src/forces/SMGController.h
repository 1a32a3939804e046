#pragma once
// The SMG gunner's fire control: sprays rifle bullets at the nearest visible
// enemy of its ground list, with an accuracy that falls off steeply with
// distance, and sounds only every third bullet. The mega unit that several
// gunners merge into fires without the sight test.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "forces/Combat.h"

namespace engine {
class Animator;
class SphereCollider;
}  // namespace engine
class ObjectPooler;
class Unit;
class UpgradesManager;

class SMGController : public engine::Component {
 public:
  // Sure below a third of the range, two misses in five up to half of it,
  // three in five beyond.
  static constexpr combat::AccuracyBands accuracy{3, 2, 0.4f, 0.6f};

  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 30;
  float bulletProjectorYRotation = 0;
  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  engine::Ref<engine::Animator> anim;
  float waitAnimationToShoot = 0.1f;
  bool startFiring = false;
  std::vector<std::string> shooting;
  float rangeRadious = 0;
  engine::Ref<UpgradesManager> upgradesManager;
  bool SMGI0 = false, SMGI1 = false, SMGI2 = false, SMGI3 = false, SMGI4 = false;
  engine::Ref<ObjectPooler> objectPooler;
  int fireCounter = 0;

  void Start() override;
  void Update() override;

  // The animation event of one bullet.
  void InstantiadBullet();
  // An animation event: records the muzzle's yaw once.
  void SetBulletProjectorYRotation();

  engine::Transform* Target() const { return myTarget.get(); }

  static void Reflect(engine::TypeBuilder<SMGController>& t);

 private:
  void UpgradeLatch();
  engine::Routine Fire();
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  engine::Ref<engine::Transform> myTarget;
  engine::Ref<engine::SphereCollider> collider;
};
