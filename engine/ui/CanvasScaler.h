#pragma once
// Sets the scale factor of the canvas on its object: a constant factor, or
// one that follows the screen size against a reference resolution, matching
// its width (0), its height (1) or a blend in between.
#include "engine/core/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
const EnumTable& EnumNames(ScaleMode);

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // The factor for the current screen size.
  float ComputeScaleFactor() const;

  static void Reflect(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.field("scaleFactor", &CanvasScaler::scaleFactor);
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  }
};

}  // namespace engine
