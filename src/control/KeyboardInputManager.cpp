/*
 * Reads the touches each frame and decides between pan and pinch. One moving finger raises the
 * move event, which the rig sums; two go to TouchScale, which writes the field of view itself.
 * DoubleInput and the old finger positions carry the pinch from frame to frame.
 */
#include "control/KeyboardInputManager.h"

#include "control/CameraManager.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(KeyboardInputManager);

void KeyboardInputManager::Reflect(TypeBuilder<KeyboardInputManager>& t) {
  t.field("Min", &KeyboardInputManager::Min);
  t.field("Max", &KeyboardInputManager::Max);
}

// The event is a local static, created on first use and shared by all instances, so the rig can
// subscribe before any touch source exists.
InputManager::Event<InputManager::MoveInputHandler>& KeyboardInputManager::OnMoveInput() {
  static Event<MoveInputHandler> e;
  return e;
}
InputManager::Event<InputManager::RotateInputHandler>& KeyboardInputManager::OnRotateInput() {
  static Event<RotateInputHandler> e;
  return e;
}
InputManager::Event<InputManager::ZoomInputHandler>& KeyboardInputManager::OnZoomInput() {
  static Event<ZoomInputHandler> e;
  return e;
}

void KeyboardInputManager::Awake() {
  cameraManager = FindObjectOfType<CameraManager>();
  if (GameObject* g = GameObject::FindWithTag("ItemManager")) im = g->GetComponent<ItemManager>();
}

float KeyboardInputManager::Sensitivity() {
  if (im) return im->camera_Sen;
  if (!reportedNoItems_) {
    reportedNoItems_ = true;
    Log::Warning(gameObject()->name + ": KeyboardInputManager finds no ItemManager; the sensitivity is 1");
  }
  return 1;
}

bool KeyboardInputManager::isEnLarge(Vec2 oP1, Vec2 oP2, Vec2 nP1, Vec2 nP2) {
  // The comparison is strict, so an unchanged gap counts as not spreading.
  return glm::distance(oP1, oP2) < glm::distance(nP1, nP2);
}

void KeyboardInputManager::Update() {
  const int count = Input::touchCount();
  if (count == 0) DoubleInput = false;
  // Two fingers lifted in the same frame are still counted as two touches, so the zero test above
  // would miss the end of the pinch.
  if (count == 2 && Input::GetTouch(0).phase == TouchPhase::Ended && Input::GetTouch(1).phase == TouchPhase::Ended)
    DoubleInput = false;

  if (Time::timeScale() <= 0 || count < 1) return;
  const Touch t0 = Input::GetTouch(0);
  if (t0.phase != TouchPhase::Moved) return;
  if (EventSystem::IsPointerOverWidget(t0.fingerId)) return;
  if (MouseController::clickedSolider || NewCommanderController::aim || MouseController::clickedMine) return;

  if (count == 1) {
    const float s = Sensitivity();
    // The minus sign moves the rig against the finger, so the view seems dragged along: at
    // sensitivity 1, a delta of 10 in x raises -5.
    OnMoveInput().Raise(Vec3(s * t0.deltaPosition.x * -0.5f, 0, s * t0.deltaPosition.y * -0.5f));
  }
  if (count == 2) DoubleInput = true;
  if (DoubleInput && count >= 2) TouchScale();
}

void KeyboardInputManager::TouchScale() {
  const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
  if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
  newPos1 = t0.position;
  newPos2 = t1.position;
  // The step has a fixed size, however far the fingers moved. Spreading narrows the field of view
  // and closing widens it: sensitivity 2 gives -2.5 or 2.5.
  distance = Sensitivity() * (isEnLarge(oldPos1, oldPos2, newPos1, newPos2) ? -1.25f : 1.25f);
  if (cameraManager && cameraManager->cam1) {
    Camera& cam = *cameraManager->cam1;
    cam.fieldOfView = math::Clamp(cam.fieldOfView + distance, Min, Max);
  } else if (!reportedNoRig_) {
    reportedNoRig_ = true;
    Log::Warning(gameObject()->name + ": KeyboardInputManager finds no camera rig with a first camera to pinch");
  }
  // Stored even without a rig, so the next step compares with the latest positions.
  oldPos1 = newPos1;
  oldPos2 = newPos2;
}
