#pragma once
// The mouse source of the camera rig: the pointer in a 5 % band at an edge
// of the screen scrolls the view, a right-button drag turns it and the wheel
// zooms. It follows the screen's size every frame, and raises nothing while
// the pointer's place is unknown (before its first motion, and after it has
// left the window until it moves again).
#include "control/InputManager.h"
#include "engine/core/Math.h"

class MouseInputManager : public InputManager {
 public:
  static Event<MoveInputHandler>& OnMoveInput();
  static Event<RotateInputHandler>& OnRotateInput();
  static Event<ZoomInputHandler>& OnZoomInput();

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<MouseInputManager>&) {}

 private:
  glm::ivec2 screen{0, 0};
  float mousePositionOnRotatStart = 0;
};
