#pragma once
// Sends batches of mechanics from a depot to free work points, one batch
// every waitUntilSpawn seconds; a point is given to one mechanic per batch.
#include <vector>

#include "battle/MechanicController.h"
#include "battle/ReportOnce.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class MechanicSpawner : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> points;
  engine::Ref<MechanicController> t;
  int waitUntilSpawn = 0;
  int numberOfSpawns = 0;
  float waitTimeBetweenEverySpawn = 0;

  void Start() override;
  void Update() override;
  engine::Routine Spawn();
  static void Reflect(engine::TypeBuilder<MechanicSpawner>& t);

 private:
  std::vector<engine::Ref<engine::Transform>> pointsTemp;
  float timer = 10;
  ReportOnce report_;
};
