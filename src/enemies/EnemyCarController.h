#pragma once
// The troop car, bayonet carrier and half-track controller. Only the death
// blast that EnemyUnit hands over is declared yet; the driving, unloading and
// blast come with the vehicles' own code.
#include "engine/core/Component.h"

class EnemyCarController : public engine::Component {
 public:
  // The vehicle's end: `path` and `pathCount` are the dead vehicle's path
  // number and waypoint counter.
  void Explode(int path, int pathCount) {}

  static void Reflect(engine::TypeBuilder<EnemyCarController>&) {}
};
