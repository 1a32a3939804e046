#pragma once
// The bicycle bomber: once placed on the road and given a target by its
// range trigger, it rides at the nearest listed enemy, swerving from walls,
// and bursts on arrival, hurting and stunning every enemy around in three
// bands; it then switches itself off. With its upgrade it scatters mines.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ObjectPooler;
class Unit;
class UpgradesManager;

class UnitBicycleController : public engine::Component {
 public:
  engine::Ref<Unit> unit;
  engine::Ref<engine::GameObject> minePrefab;
  float radious = 9;
  float damage = 100;
  float force = 0;
  engine::Ref<engine::Transform> myTarget;
  float speed = 10;
  engine::Vec3 rayStartPos{0, 0, 0};
  bool goAway = false;
  engine::Ref<UpgradesManager> upgradesManager;
  std::vector<std::string> explosionsAudio;
  engine::Ref<ObjectPooler> objectPooler;

  void Start() override;
  void Update() override;

  // Sets goAway for 0.8 s of game time.
  engine::Routine GoAway();
  void Explode();

  static void Reflect(engine::TypeBuilder<UnitBicycleController>& t);

 private:
  void ClosestEnemy();
};
