#pragma once
// The sniper's fire control: takes an enemy armoured car before anything
// else, otherwise the nearest enemy of its ground list, with no sight test;
// switches to its second enemy when the line of fire is blocked; nearly
// always hits; calls artillery strikes for the unit bar and lays smoke over
// itself and its neighbours with its upgrades. Does nothing while the game
// runs slower than normal.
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

class SniperController : public engine::Component {
 public:
  // Sure below a third of the reference, then a miss on a draw of 0 up to
  // two thirds of it, and on a draw up to 0.1 beyond.
  static constexpr combat::AccuracyBands accuracy{3, 1.5f, 0, 0.1f};

  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 5;
  // Also read by the unit bar for the artillery strike.
  engine::Ref<engine::Transform> myTarget;
  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  engine::Ref<engine::Animator> anim;
  float waitAnimationToShoot = 0.2f;
  bool startFiring = false;
  std::vector<std::string> shooting;
  float rangeRadious = 0;
  engine::LayerMask blockLayerMask;
  engine::Ref<engine::GameObject> artilleryBomb;
  engine::Ref<UpgradesManager> upgradesManager;
  bool SniperI0 = false, SniperI1 = false, SniperI2 = false, SniperI3 = false, SniperI4 = false;
  float smokeElapsedTime = 0;
  engine::Ref<engine::GameObject> smokePartical;
  engine::Ref<ObjectPooler> objectPooler;

  void Start() override;
  void Update() override;

  // The animation event of the shot.
  void InstantiadBullet();
  // Five shells from 80 above `pos`, a second apart; the unit bar runs it as
  // a routine of its own object.
  engine::Routine AirStrike(engine::Vec3 pos);

  static void Reflect(engine::TypeBuilder<SniperController>& t);

 private:
  engine::Routine Fire();
  void Reloading(float dt);
  void Smoke();
  void SetBool(const char* name, bool value);
};
