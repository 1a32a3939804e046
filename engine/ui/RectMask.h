#pragma once
// Clips the widgets of its object and everything below it to its own
// rectangle: what lies outside is neither drawn nor hit. Masks inside masks
// clip to the overlap of their rectangles. The rectangle is taken as the
// box around its corners in the canvas, so a rotated mask clips to that box.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  static void Reflect(TypeBuilder<RectMask>&) {}
};

}  // namespace engine
