#pragma once
// Moves its object along the world x axis at movementSpeed (towards -x while
// reversed); landing craft use it.
#include "engine/core/Component.h"

class MoveForward : public engine::Component {
 public:
  float movementSpeed = 0;
  bool reverse = false;

  void Update() override;
  void SetReverse(bool b) { reverse = b; }
  static void Reflect(engine::TypeBuilder<MoveForward>& t);
};
