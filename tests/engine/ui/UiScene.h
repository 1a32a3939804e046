#pragma once
// Builds small widget trees in code for the widget tests, and feeds pointer
// input through the scripted input queue.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// An overlay canvas covering the default 1280x720 screen.
inline GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return go;
}

// A rectangle placed by its bottom-left corner in its parent's rectangle
// (anchors and pivot at the bottom-left).
inline RectTransform* Place(GameObject* go, Rect r) {
  auto* t = RectTransform::Ensure(go);
  t->anchorMin = t->anchorMax = t->pivot = {0, 0};
  t->anchoredPosition = {r.x, r.y};
  t->sizeDelta = {r.width, r.height};
  return t;
}

inline Image* MakeImage(GameObject* parent, const std::string& name, Rect r) {
  GameObject* go = Child(parent, name);
  Place(go, r);
  return go->AddComponent<Image>();
}

// One frame with the mouse at `at`, pressing and/or releasing the left button.
inline void MouseFrame(Runtime& rt, Vec2 at, bool down = false, bool up = false) {
  InputScript::Push(0, InputEvent::MouseMove(at));
  if (down) InputScript::Push(0, InputEvent::MouseDown(0));
  if (up) InputScript::Push(0, InputEvent::MouseUp(0));
  rt.Step();
}

inline void Click(Runtime& rt, Vec2 at) { MouseFrame(rt, at, true, true); }

}  // namespace uitest
