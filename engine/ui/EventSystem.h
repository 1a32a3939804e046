#pragma once
// Routes the mouse and every finger to widgets, once a frame before the
// physics and the updates: enter and exit as the topmost raycast target
// under the pointer changes, down and up, and click when down and up land on
// the same handler. Each call goes to the first object, from the target up
// through its ancestors, with an enabled component that handles that call.
// Only the left mouse button presses; the touch the mouse drives is the
// mouse here, not a second pointer.
#include <map>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class InputField;
class UiTree;

class EventSystem {
 public:
  // Whether the mouse pointer is over a raycast target of a shown canvas.
  static bool IsPointerOverWidget();
  // The same for one finger (the mouse's, for the touch the mouse drives);
  // a finger lifted this frame still counts where it was lifted.
  static bool IsPointerOverWidget(int fingerId);
  // The topmost raycast target under a screen point, as the widgets stood at
  // the last layout.
  static Graphic* RaycastTarget(Vec2 screen);
  static InputField* focusedInputField();

  // Called by the widget module.
  static void Process(const UiTree& tree);
  static void Reset();

 private:
  friend class InputField;
  static void SetFocus(InputField* field);
};

}  // namespace engine
