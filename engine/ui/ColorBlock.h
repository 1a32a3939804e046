#pragma once
// The tints a selectable gives its target graphic in each of its states.
#include "engine/core/Reflect.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;

  static void Reflect(TypeBuilder<ColorBlock>& t) {
    t.field("normalColor", &ColorBlock::normalColor);
    t.field("highlightedColor", &ColorBlock::highlightedColor);
    t.field("pressedColor", &ColorBlock::pressedColor);
    t.field("disabledColor", &ColorBlock::disabledColor);
    t.field("colorMultiplier", &ColorBlock::colorMultiplier);
  }
};

}  // namespace engine
