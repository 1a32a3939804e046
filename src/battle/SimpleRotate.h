#pragma once
// Spins its object about its own up axis in steps: rotateAmount degrees,
// tickPerSecond times a second of game time.
#include "engine/core/Component.h"

class SimpleRotate : public engine::Component {
 public:
  float rotateAmount = 2;
  int tickPerSecond = 60;

  void Start() override;
  static void Reflect(engine::TypeBuilder<SimpleRotate>& t);

 private:
  engine::Routine Rotate();
};
