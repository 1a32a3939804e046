#pragma once
// The reinforcement plane that a carrier's death calls in: it flies to a
// point above the dead carrier and drops three paratroopers onto its path.
// Only the fields its maker sets are here yet; the flight and the drop come
// with the plane's own code.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LandingPlane : public engine::Component {
 public:
  engine::Vec3 dropPosition{0, 0, 0};
  engine::Vec3 dropEnd{0, 0, 0};
  int targetPath = 0;
  int nextTarget = 0;
  int unitCount = 0;
  int unitNumber = 0;
  int speed = 0;

  static void Reflect(engine::TypeBuilder<LandingPlane>& t);
};
