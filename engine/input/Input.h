#pragma once
// The player's input for the current frame: keys, mouse, touches, axes and
// typed text. The input module fills it at the start of every frame from the
// events queued since the last one; everything here reads that snapshot.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode k);      // held
  static bool GetKeyDown(KeyCode k);  // went down this frame
  static bool GetKeyUp(KeyCode k);    // went up this frame
  // Any key, mouse button or touch held / gone down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left, z = 0; may lie outside the window.
  static Vec3 mousePosition();
  // Whether the pointer's place is known: false until its first motion and
  // from its leaving the window until it moves again. A scripted move, even
  // outside the window, is known.
  static bool mousePositionKnown();
  // This frame's wheel movement; y > 0 away from the user.
  static Vec2 mouseScrollDelta();

  static int touchCount();
  // Touches in the order they began; throws std::out_of_range for a bad index.
  static Touch GetTouch(int index);
  // Whether the touch with this finger id is the one the left mouse button drives.
  static bool isSimulatedTouch(int fingerId);
  // On by default: the left mouse button also drives touch 0 while no real
  // finger is down.
  static bool simulateTouchWithMouse;

  // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows,
  // S/W). GetAxis moves towards the raw value at 3 units a second and snaps to
  // 0 when the direction flips; GetAxisRaw is -1, 0 or 1. Unknown names log
  // one error and read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // Text typed this frame (UTF-8).
  static const std::string& inputString();

  // Queues an event for the start of the next frame; the window's event loop
  // and the input script both come through here.
  static void Enqueue(InputEvent e);

 private:
  friend class InputModule;
  static void Reset();
  // Applies the queued events and computes this frame's flags; `dt` is the
  // frame's real time, for the axes.
  static void BeginFrame(float dt);
};

}  // namespace engine
