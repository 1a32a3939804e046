/*
 * Turns the pointer state read in each Update into calls on three static events, which belong to
 * the class, so a listener can subscribe without an instance. Within a frame, moves are raised
 * first, then rotation, then zoom.
 */
#include "control/MouseInputManager.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MouseInputManager);

InputManager::Event<InputManager::MoveInputHandler>& MouseInputManager::OnMoveInput() {
  static Event<MoveInputHandler> e;
  return e;
}
InputManager::Event<InputManager::RotateInputHandler>& MouseInputManager::OnRotateInput() {
  static Event<RotateInputHandler> e;
  return e;
}
InputManager::Event<InputManager::ZoomInputHandler>& MouseInputManager::OnZoomInput() {
  static Event<ZoomInputHandler> e;
  return e;
}

void MouseInputManager::Awake() { screen = {Screen::width(), Screen::height()}; }

void MouseInputManager::Update() {
  screen = {Screen::width(), Screen::height()};
  if (!Input::mousePositionKnown()) return;
  const Vec3 p = Input::mousePosition();
  const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  // A pointer slightly outside still counts: on a screen 1000 high, y from 950 to 1050 scrolls
  // forward. Farther out, dragging and zooming stop too.
  if (p.y > 1.05f * h || p.y < -0.05f * h || p.x > 1.05f * w || p.x < -0.05f * w) return;

  if (p.y > 0.95f * h) OnMoveInput().Raise(Vec3(0, 0, 1));
  else if (p.y < 0.05f * h) OnMoveInput().Raise(Vec3(0, 0, -1));
  // Tested apart from the vertical edges, so a corner raises two moves.
  if (p.x > 0.95f * w) OnMoveInput().Raise(Vec3(1, 0, 0));
  else if (p.x < 0.05f * w) OnMoveInput().Raise(Vec3(-1, 0, 0));

  if (Input::GetMouseButtonDown(1)) {
    // Later frames compare with this press point; only the side matters, not the distance.
    mousePositionOnRotatStart = p.x;
  } else if (Input::GetMouseButton(1)) {
    if (p.x < mousePositionOnRotatStart) OnRotateInput().Raise(-1.f);
    else if (p.x > mousePositionOnRotatStart) OnRotateInput().Raise(1.f);
  }

  const float scroll = Input::mouseScrollDelta().y;
  if (scroll > 0) OnZoomInput().Raise(-3.f);
  else if (scroll < 0) OnZoomInput().Raise(3.f);
}
