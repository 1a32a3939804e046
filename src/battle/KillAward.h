#pragma once
// The floating reward label of a kill: rises 2 units a second and turns its
// text upright towards the camera.
#include "engine/core/Component.h"

class KillAward : public engine::Component {
 public:
  void Update() override;
};
