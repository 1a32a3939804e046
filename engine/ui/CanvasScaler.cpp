#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/platform/Quality.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

const EnumTable& EnumNames(ScaleMode) {
  static const EnumTable t{{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
  return t;
}

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Blends the width and height ratios on a log scale, so that a screen
  // twice as wide and half as high comes out at 1 with a match of 0.5.
  float w = std::max(1.f, referenceResolution.x), h = std::max(1.f, referenceResolution.y);
  float logWidth = std::log2(Quality::screenWidth() / w);
  float logHeight = std::log2(Quality::screenHeight() / h);
  return std::exp2(math::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
