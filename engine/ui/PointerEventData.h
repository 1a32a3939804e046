#pragma once
// What a widget pointer call (OnPointerEnter, OnPointerDown, ...) is told
// about the pointer: the mouse (pointerId -1) or one finger (its finger id).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  Vec2 delta{0, 0};          // movement since the previous frame
  int pointerId = -1;        // -1 the mouse, else the finger id
  PointerButton button = PointerButton::Left;
  Vec2 pressPosition{0, 0};  // where the current or last press began
  int clickCount = 0;        // 2 for the second of two quick clicks
  Ref<GameObject> target;    // the raycast target under the pointer, if any
};

}  // namespace engine
