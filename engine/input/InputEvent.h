#pragma once
// One raw input happening, from the window's event loop or from an input
// script. Both go through the same queue, applied at the start of a frame.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
  enum class Type { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, TouchBegan, TouchMoved, TouchEnded, Text,
                    MouseLeave };

  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;            // mouse button: 0 left, 1 right, 2 middle
  int fingerId = 0;
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  float wheel = 0;           // vertical scroll, positive away from the user
  std::string text;          // typed text (UTF-8)

  static InputEvent KeyDown(KeyCode k) { return Make(Type::KeyDown, [&](InputEvent& e) { e.key = k; }); }
  static InputEvent KeyUp(KeyCode k) { return Make(Type::KeyUp, [&](InputEvent& e) { e.key = k; }); }
  static InputEvent MouseMove(Vec2 p) { return Make(Type::MouseMove, [&](InputEvent& e) { e.position = p; }); }
  static InputEvent MouseDown(int b) { return Make(Type::MouseDown, [&](InputEvent& e) { e.button = b; }); }
  static InputEvent MouseUp(int b) { return Make(Type::MouseUp, [&](InputEvent& e) { e.button = b; }); }
  static InputEvent Wheel(float dy) { return Make(Type::Wheel, [&](InputEvent& e) { e.wheel = dy; }); }
  static InputEvent TouchBegan(int id, Vec2 p) { return MakeTouch(Type::TouchBegan, id, p); }
  static InputEvent TouchMoved(int id, Vec2 p) { return MakeTouch(Type::TouchMoved, id, p); }
  static InputEvent TouchEnded(int id, Vec2 p) { return MakeTouch(Type::TouchEnded, id, p); }
  // The pointer left the window: its place is unknown until it moves again.
  static InputEvent MouseLeave() { return Make(Type::MouseLeave, [](InputEvent&) {}); }
  static InputEvent TextTyped(std::string s) { return Make(Type::Text, [&](InputEvent& e) { e.text = std::move(s); }); }

 private:
  template <class F>
  static InputEvent Make(Type t, F&& fill) {
    InputEvent e;
    e.type = t;
    fill(e);
    return e;
  }
  static InputEvent MakeTouch(Type t, int id, Vec2 p) {
    return Make(t, [&](InputEvent& e) {
      e.fingerId = id;
      e.position = p;
    });
  }
};

}  // namespace engine
