#pragma once
// The anti-aircraft gun: engages aircraft first, in the order they entered
// its range, and ground enemies only while no aircraft is listed. It turns
// its whole mount at a limited speed and fires only within 12 degrees of its
// facing; with no target it sweeps mount and barrel slowly.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class Bofors40MMController : public engine::Component {
 public:
  bool right = false;
  bool down = false;
  engine::Ref<engine::Transform> Barrel;
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity = 4;
  engine::Ref<engine::Transform> myTarget;
  float fireElapsedTime = 0;
  engine::Ref<Unit> unit;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  bool reloadingToggle = false;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  std::vector<std::string> shooting;
  std::vector<std::string> reloading;
  float rangeRadious = 0;
  int blastRange = 9;
  float timeToheal = 5;
  float timeTohealElapsedTime = 0;
  int amountToHeal = 10;
  engine::Ref<UpgradesManager> upgradesManager;
  bool BoforsI0 = false, BoforsI1 = false, BoforsI2 = false, BoforsI3 = false, BoforsI4 = false;
  engine::Ref<ObjectPooler> objectPooler;
  float rotSpeed = 60;

  // The aim limit of a fire order, in degrees.
  static constexpr float kFireCone = 12;

  void Start() override;
  void Update() override;

  // The animation event of the shot.
  void InstantiadBullet();

  static void Reflect(engine::TypeBuilder<Bofors40MMController>& t);

 private:
  void IdleSweep(float dt);
  void AirEngagement(float dt);
  void GroundEngagement(float dt);
  void FireOrder();
  void Fire();
  void Reloading(float dt);
  void ClosestEnemy();
  void DropDeadPlane();
  void ApplyBoforsI3();
  float RangeSphereRadius() const;
  void SetBool(const char* name, bool value);
  bool GetBool(const char* name);
};
