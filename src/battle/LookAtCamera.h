#pragma once
// Turns its object to look at the main camera every frame (billboards).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class LookAtCamera : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> cam;
};
