#pragma once
// Follows `myTarget` with a limited turn rate while it is within about
// 22.4 units (squared distance 500); also turns towards it on a scene event.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Rotation : public engine::Component {
 public:
  engine::Ref<engine::Transform> myTarget;
  int speed = 0;

  void Update() override;
  void StartRotating();
  static void Reflect(engine::TypeBuilder<Rotation>& t);

 private:
  engine::RoutineHandle turning_ = 0;
};
