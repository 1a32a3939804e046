#pragma once
// Swings a barrel 10 degrees a second to one side and back, flipping every
// 5 s (the first flip after 2.5 s): 25 degrees each side of its heading.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class BarrelRotation : public engine::Component {
 public:
  bool right = false;
  engine::Ref<engine::Transform> Barrel;

  void Update() override;
  static void Reflect(engine::TypeBuilder<BarrelRotation>& t);

 private:
  float timer = 2.5f;
};
