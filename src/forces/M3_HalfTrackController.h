#pragma once
// The half-track: a machine gun firing the machine gunner's bullet at the
// nearest visible ground enemy, and soldiers riding in it (units of their
// own, shown aboard). Its upgrades come in stages that wait for
// "M3HalfTrackI2": the riders become bazooka soldiers, then it fires faster,
// then it strengthens the units around it. At its death the riders die with
// it or, with "M3HalfTrackI0", dismount.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class M3_HalfTrackController : public engine::Component {
 public:
  engine::Ref<engine::Transform> bulletProjector;
  engine::Ref<engine::GameObject> weaponGO;
  int magazineCapacity = 30;
  float fireElapsedTime = 0;
  float relaodingDelay = 1;
  float waitAnimationToShoot = 0.2f;
  std::vector<std::string> shooting;
  engine::LayerMask blockLayerMask;
  engine::Ref<UpgradesManager> upgradesManager;
  // One figure per rider: a child of that rider's own unit object.
  std::vector<engine::Ref<engine::GameObject>> insideSoldiers;
  engine::Ref<engine::Transform> deathFirePos;
  engine::Ref<engine::Transform> dropPos;
  engine::Ref<engine::GameObject> bazookaUnit;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // At the half-track's death: the riders die or dismount; the wreck burns.
  void KillInside();
  // Every rider is replaced by a bazooka soldier.
  void SwitchToBaz();
  // The firing clip's events.
  void InstantiadBullet();
  void SetBulletProjectorYRotation();
  engine::Routine Fire();

  engine::Transform* MyTarget() const { return myTarget.get(); }
  engine::GameObject* DeathFire() const { return deathFire.get(); }
  bool StartFiring() const { return startFiring; }

  static void Reflect(engine::TypeBuilder<M3_HalfTrackController>& t);

 private:
  void Stages();
  void FireControl(float dt);
  void Reloading(float dt);
  void SetBool(const char* name, bool value);

  float bulletProjectorYRotation = 0;
  engine::Ref<engine::Transform> myTarget;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  float rangeRadious = 0;
  bool M3HalfTrackI0 = false, M3HalfTrackI1 = false, M3HalfTrackI2 = false, M3HalfTrackI3 = false,
       M3HalfTrackI4 = false;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<engine::GameObject> deathFire;
};
