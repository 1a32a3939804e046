#pragma once
// Scrolls the main texture of its renderer (a tank's track): the offset runs
// from 0 down to -10 at 0.7 a second of game time, then wraps.
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

class UvMapOffset : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::MeshRenderer> r;
  float n = 0;
};
