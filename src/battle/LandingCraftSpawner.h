#pragma once
// Sends waves of landing craft across the scene along world x from a launch
// line of half-width distanceRange; each craft is removed crossingTime
// seconds after it is made, once it has left the view.
#include "battle/MoveForward.h"
#include "battle/ReportOnce.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LandingCraftSpawner : public engine::Component {
 public:
  engine::Ref<MoveForward> t;
  int waitUntilSpawn = 0;
  int numberOfSpawns = 0;
  float waitTimeBetweenEverySpawn = 0;
  int distanceRange = 0;
  bool reverse = false;
  // Seconds a craft lives; 0 or less keeps every craft until the scene ends.
  float crossingTime = 60;

  void Update() override;
  engine::Routine Spawn();
  static void Reflect(engine::TypeBuilder<LandingCraftSpawner>& t);

 private:
  engine::Vec3 RandomPosition();

  float timer = 10;
  ReportOnce report_;
};
