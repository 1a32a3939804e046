#pragma once
// Moves its object straight ahead by `speed` every frame (not scaled by the
// frame time): the fly-in plane's motion.
#include "engine/core/Component.h"

class PlaneForward : public engine::Component {
 public:
  float speed = 0.003f;

  void Update() override;
  static void Reflect(engine::TypeBuilder<PlaneForward>& t);
};
