#pragma once
// Turns its object towards `target` in about 1 / speed seconds when asked
// by a scene event (StartRotating).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class LookAtTarget : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float speed = 1;

  void StartRotating();
  static void Reflect(engine::TypeBuilder<LookAtTarget>& t);

 private:
  engine::RoutineHandle turning_ = 0;
};
