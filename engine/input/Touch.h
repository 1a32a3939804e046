#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  Vec2 deltaPosition{0, 0};  // change since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
