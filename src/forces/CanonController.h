#pragma once
// The field cannon's fire control: the nearest visible ground enemy; a shot
// goes through its relay (CanonTrigger.fire -> the child clip's CanonFire ->
// the Fire routine, which sets the root animator's "Placed" -> the root
// clip's InstantiadBullet), and the magazine refills on a timer while a
// visible target is held.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
}
class CanonTrigger;
class ObjectPooler;
class Unit;
class UpgradesManager;

class CanonController : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 4;
  float fireElapsedTime = 0;
  engine::Ref<engine::Transform> myTarget;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  float waitAnimationToShoot = 0.3f;
  bool startFiring = false;
  std::vector<std::string> shooting;
  engine::LayerMask blockLayerMask;
  bool canonI0 = false, canonI1 = false, canonI2 = false, canonI3 = false, canonI4 = false;

  void Start() override;
  void Update() override;

  // The relay's CanonFire starts it on the relay's own object.
  engine::Routine Fire();
  // The root firing clip's event: one shell.
  void InstantiadBullet();
  // Raises the relay's trigger; nothing calls it.
  void TriggerStaff();
  CanonTrigger* Trigger() const { return canonTrigger.get(); }

  static void Reflect(engine::TypeBuilder<CanonController>& t);

 private:
  void UpgradeKeys();
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  engine::Ref<Unit> unit;
  engine::Ref<engine::Animator> anim;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<CanonTrigger> canonTrigger;
};
