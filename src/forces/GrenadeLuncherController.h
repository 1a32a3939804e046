#pragma once
// The grenade launcher's fire control: the mortar's target choice (enemy
// armoured cars first, no line of sight, an enemy shot at within 50 leaves
// the list) with a flat arc, and a magazine refilled only by its reload
// clip's FillMagazine event, which each shot starts.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class GrenadeLuncherController : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 1;
  engine::Ref<engine::Transform> myTarget;
  std::vector<std::string> shooting;
  float disToFire = 0;
  bool M7I0 = false, M7I1 = false, M7I2 = false, M7I3 = false, M7I4 = false;

  void Start() override;
  void Update() override;

  engine::Routine Fire();
  // The firing clip's event: one grenade.
  void InstantiadBullet();
  // The reload clip's event: the launcher's only refill.
  void FillMagazine();
  void CalculateVelocty(const engine::Vec3& target, const engine::Vec3& origin, float time);

  static void Reflect(engine::TypeBuilder<GrenadeLuncherController>& t);

 private:
  void Latch();
  void FireControl(float dt);
  void Reloading();
  void SetBool(const char* name, bool value);

  engine::Ref<Unit> unit;
  float fireElapsedTime = 0;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<UpgradesManager> upgradesManager;
};
