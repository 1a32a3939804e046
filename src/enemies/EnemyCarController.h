#pragma once
// The enemy vehicles beside an EnemyUnit, by its kind: troop cars and
// half-tracks drive their path, destroy themselves at its end and unload
// their passengers wherever they die; a bayonet carrier drives straight at
// the base; the big tank's hull only drives its path. Any of them may run
// over placed soldiers.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyUnit;
class ObjectPooler;
class WaveSpawner;

class EnemyCarController : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  std::vector<std::string> explosionsAudio;
  engine::Ref<ObjectPooler> objectPooler;
  // Passenger templates: every passenger is a copy of the first.
  std::vector<engine::Ref<EnemyUnit>> units;
  int unitCount = 0;
  engine::Ref<WaveSpawner> waveSpawner;
  float speed = 1;
  engine::RoutineHandle lookCoroutine = 0;
  engine::Ref<engine::Transform> core;
  bool damagedSoldier = false;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The vehicle's end: `pathSelecter` and `pathCount` are the dead vehicle's
  // path number and waypoint index.
  void Explode(int pathSelecter, int pathCount);
  void StartRotating();

  static void Reflect(engine::TypeBuilder<EnemyCarController>& t);

 private:
  // The first passenger template is a bayonet charger: the vehicle charges.
  bool Charges() const;
  void SelfDestruct();
  engine::Routine LookAt();
  engine::Routine SpawnWave(int pathSelecter, int pathCount);
  // The paths a passenger without any takes: one per spawn point of the
  // scene's director, campaign or hold-the-line; 0 without a director.
  int DirectorPathCount() const;
};
