#pragma once

#include "engine/core/Math.h"

namespace engine {

// Scene-wide lighting settings; statics, so they last for the process.
class RenderSettings {
 public:
  // Light that reaches every surface, shadowed or not.
  static Color ambientLight;
  // How far in front of the main camera shadows are drawn, in world units.
  static float shadowDistance;
};

}  // namespace engine
