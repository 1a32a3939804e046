#pragma once
// The reinforcement plane that a carrier's death calls in: it flies to a
// point 30 above `dropPosition` (itself 50 above the dead carrier), drops
// three paratroopers onto the carrier's path and progress a third of a second
// apart, flies on towards `dropEnd` and is removed 10 s after its first drop.
// Not pooled: its maker copies the carrier's template `lp`.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Core;
class HoldSpawner;
class ObjectPooler;
class WaveSpawner;

class LandingPlane : public engine::Component {
 public:
  engine::Vec3 dropPosition{0, 0, 0};
  engine::Vec3 dropEnd{0, 0, 0};
  int targetPath = 0;
  int nextTarget = 0;
  engine::Vec3 target{0, 0, 0};
  int unitCount = 0;
  int unitNumber = 0;
  int speed = 0;
  bool droped = false;
  engine::Ref<ObjectPooler> objectPooler;
  engine::Ref<WaveSpawner> waveSpawner;

  void Start() override;
  void FixedUpdate() override;

  // The drop, waiting in real time, so it runs on through a pause or a freeze.
  engine::Routine SpawnWave();

  static void Reflect(engine::TypeBuilder<LandingPlane>& t);

 private:
  bool Frozen() const;
  // In hold-the-line the object tagged "WaveSpawner" carries this director
  // instead: the paratroopers' paths and counts go there, the freeze is read
  // from the base.
  engine::Ref<HoldSpawner> holdSpawner;
  engine::Ref<Core> core;
};
