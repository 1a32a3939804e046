#pragma once
// The touch source of the camera rig (keyboard in name only): a one-finger
// drag pans the view, a two-finger pinch changes the rig's first camera's
// field of view directly. It holds back while its touch is over a widget, a
// unit or ability object is in hand, or the commander aims. On desktops the
// left mouse button drives touch 0, so a left drag pans too.
#include "control/InputManager.h"
#include "engine/core/GameObject.h"

class CameraManager;
class ItemManager;

class KeyboardInputManager : public InputManager {
 public:
  float Min = 10;
  float Max = 44;
  // The last pinch step's change of field of view.
  static inline float distance = 0;

  static Event<MoveInputHandler>& OnMoveInput();
  static Event<RotateInputHandler>& OnRotateInput();
  static Event<ZoomInputHandler>& OnZoomInput();

  void Awake() override;
  void Update() override;
  // Whether the fingers spread apart from (oP1, oP2) to (nP1, nP2).
  static bool isEnLarge(engine::Vec2 oP1, engine::Vec2 oP2, engine::Vec2 nP1, engine::Vec2 nP2);

  static void Reflect(engine::TypeBuilder<KeyboardInputManager>& t);

 private:
  void TouchScale();
  float Sensitivity();

  engine::Ref<CameraManager> cameraManager;
  engine::Vec2 oldPos1{0, 0}, oldPos2{0, 0};
  engine::Vec2 newPos1{0, 0}, newPos2{0, 0};
  bool DoubleInput = false;
  engine::Ref<ItemManager> im;
  bool reportedNoRig_ = false, reportedNoItems_ = false;
};
