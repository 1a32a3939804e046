#pragma once
// The bayonet charger: placed on the road, it runs at the nearest listed
// enemy on the ground, swerving from walls, stabs it for 120, takes a
// quarter of that enemy's damage back, slows down for 3 s and looks for its
// next victim.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;
class UpgradesManager;

class UnitM1BayonetController : public engine::Component {
 public:
  engine::Ref<Unit> unit;
  float force = 0;
  engine::Ref<engine::Transform> myTarget;
  float staticSpeed = 10;
  float speed = 10;
  engine::Vec3 rayStartPos{0, 0, 0};
  bool goAway = false;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void Update() override;

  void SlowSpeed();
  // staticSpeed again 3 s of game time later.
  engine::Routine ReturnSpeed();
  // Sets goAway for 0.8 s of game time.
  engine::Routine GoAway();

  static void Reflect(engine::TypeBuilder<UnitM1BayonetController>& t);

 private:
  bool ClosestEnemy();
  void Stab();
  void SetBool(const char* name, bool value);
};
