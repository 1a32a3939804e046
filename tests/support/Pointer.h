#pragma once
// Scripted pointer input for tests that drive the real UI and the battle
// field: taps on the ground by world position and mouse clicks on widgets,
// each going through the input queue and the given step of the runtime.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

struct Pointer {
  std::function<void()> step;

  static engine::Vec2 Screen(engine::Vec3 world) {
    return engine::Vec2(engine::Camera::main()->WorldToScreenPoint(world));
  }
  static engine::Vec2 Centre(engine::GameObject* widget) {
    engine::Vec3 c[4];
    widget->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return engine::Vec2((c[0] + c[2]) / 2.f);
  }
  // A finger put down on the ground and lifted.
  void Tap(engine::Vec3 world) const {
    engine::Input::Enqueue(engine::InputEvent::TouchBegan(0, Screen(world)));
    step();
    engine::Input::Enqueue(engine::InputEvent::TouchEnded(0, Screen(world)));
    step();
  }
  // A mouse click on a widget, or at a screen point.
  void Click(engine::GameObject* widget) const { ClickAt(Centre(widget)); }
  void ClickAt(engine::Vec2 p) const {
    engine::Input::Enqueue(engine::InputEvent::MouseMove(p));
    engine::Input::Enqueue(engine::InputEvent::MouseDown(0));
    step();
    engine::Input::Enqueue(engine::InputEvent::MouseUp(0));
    step();
  }
};
