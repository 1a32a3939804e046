/*
 * Turns the mouse and touch state of a frame into widget calls. Process runs Track for the mouse
 * and then for each finger; Track updates hover, press, drag and release in that order, using a
 * Pointer record that carries over between frames. Handler picks the object that receives a call
 * and Send delivers it to that object's enabled components. Keys go to the focused input field
 * last, after presses have had their chance to move the focus.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

constexpr float kDoubleClickTime = 0.3f;

// What one pointer has to remember from frame to frame. A negative lastClick means it has not
// clicked yet.
struct Pointer {
  Vec2 last{0, 0};
  bool seen = false;
  bool pressed = false;
  bool over = false;
  Vec2 pressPosition{0, 0};
  Ref<GameObject> hover, pressTarget, clickHandler, lastClicked;
  Ref<Slider> dragged;
  int clickCount = 0;
  float lastClick = -1;
};

struct State {
  Pointer mouse;
  std::map<int, Pointer> fingers;
  Ref<InputField> focused;
};

State& S() {
  static State s;
  return s;
}

using Flag = bool TypeInfo::*;

// Finds the nearest object, from the given one upwards, that is active and has an enabled
// component with the flag. Null in gives null out.
GameObject* Handler(GameObject* from, Flag flag) {
  for (GameObject* g = from; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (c->enabled() && c->type().*flag) return g;
  }
  return nullptr;
}

template <class Call>
void Send(GameObject* to, const char* method, Call call) {
  if (to) World::instance().ForEachEnabled(to, method, call);
}

// Compares handlers as well as targets: moving from a button's label to its background changes the
// target, but both lead to the same button, so it gets neither exit nor enter. When the handler
// does change, the exit goes out before the enter.
void Hover(Pointer& p, GameObject* target, const PointerEventData& e) {
  GameObject* old = p.hover.get();
  if (old == target) return;
  GameObject* oldExit = Handler(old, &TypeInfo::hasPointerExit);
  if (oldExit && oldExit != Handler(target, &TypeInfo::hasPointerExit))
    Send(oldExit, "OnPointerExit", [&](Component* c) { c->OnPointerExit(e); });
  GameObject* newEnter = Handler(target, &TypeInfo::hasPointerEnter);
  if (newEnter && newEnter != Handler(old, &TypeInfo::hasPointerEnter))
    Send(newEnter, "OnPointerEnter", [&](Component* c) { c->OnPointerEnter(e); });
  p.hover = target;
}

// A press outside the focused input field ends its edit.
void Unfocus(GameObject* pressed) {
  InputField* f = S().focused.get();
  if (f && !(pressed && pressed->transform()->IsChildOf(f->transform()))) f->DeactivateInputField();
}

// A press and a release in the same frame are both handled, in that order, so a quick click is not
// lost.
void Track(Pointer& p, int id, Vec2 position, bool down, bool up, bool lifted, GameObject* target) {
  PointerEventData e;
  e.position = position;
  // A pointer seen for the first time has no earlier position; without this a new finger would
  // appear to jump from (0, 0).
  e.delta = p.seen ? position - p.last : Vec2(0, 0);
  e.pointerId = id;
  e.pressPosition = p.pressPosition;
  e.clickCount = p.clickCount;
  e.target = target;
  p.seen = true;
  p.last = position;
  p.over = target != nullptr;

  Hover(p, target, e);
  if (down) {
    p.pressPosition = e.pressPosition = position;
    p.pressTarget = target;
    p.clickHandler = Handler(target, &TypeInfo::hasPointerClick);
    p.pressed = true;
    // The old field finishes its edit before the pressed widget hears of the press.
    Unfocus(target);
    GameObject* h = Handler(target, &TypeInfo::hasPointerDown);
    p.dragged = h ? h->GetComponent<Slider>() : nullptr;
    Send(h, "OnPointerDown", [&](Component* c) { c->OnPointerDown(e); });
  } else if (p.pressed && e.delta != Vec2(0, 0)) {
    // The slider caught at the press keeps getting the drag even after the pointer has left it.
    if (Slider* s = p.dragged.get()) World::instance().SafeCall(s, "Drag", [&] { s->Drag(e); });
  }
  if (up && p.pressed) {
    p.pressed = false;
    GameObject* pressTarget = p.pressTarget.get();
    // The release goes to the handler of the object that was pressed, wherever the pointer is now.
    Send(Handler(pressTarget, &TypeInfo::hasPointerUp), "OnPointerUp", [&](Component* c) { c->OnPointerUp(e); });
    GameObject* click = Handler(target, &TypeInfo::hasPointerClick);
    // Pressing a button's label and releasing on its background still clicks, as both resolve to
    // one handler.
    if (click && click == p.clickHandler.get()) {
      float now = Time::unscaledTime();
      // Each click is timed against the one before: clicks on one handler at 10.0, 10.2 and 10.6
      // seconds count 1, 2 and 1, as the last gap of 0.4 is too long.
      bool again = click == p.lastClicked.get() && p.lastClick >= 0 && now - p.lastClick < kDoubleClickTime;
      p.clickCount = again ? p.clickCount + 1 : 1;
      p.lastClick = now;
      p.lastClicked = click;
      e.clickCount = p.clickCount;
      Send(click, "OnPointerClick", [&](Component* c) { c->OnPointerClick(e); });
    }
    p.pressTarget = nullptr;
    p.clickHandler = nullptr;
    p.dragged = nullptr;
  }
  // A lifted finger leaves what it was over. p.over is left as it is, so IsPointerOverWidget can
  // still answer for it this frame.
  if (lifted) Hover(p, nullptr, e);
}

GameObject* TargetAt(const UiTree& tree, Vec2 screen) {
  Graphic* g = tree.Raycast(screen);
  return g ? g->gameObject() : nullptr;
}

}  // namespace

bool EventSystem::IsPointerOverWidget() { return S().mouse.over; }

bool EventSystem::IsPointerOverWidget(int fingerId) {
  // Process makes no finger entry for the touch the mouse drives, so the mouse's record answers.
  if (Input::isSimulatedTouch(fingerId)) return S().mouse.over;
  auto it = S().fingers.find(fingerId);
  return it != S().fingers.end() && it->second.over;
}

Graphic* EventSystem::RaycastTarget(Vec2 screen) { return UiTree::current().Raycast(screen); }

InputField* EventSystem::focusedInputField() { return S().focused.get(); }

void EventSystem::SetFocus(InputField* field) {
  InputField* old = S().focused.get();
  if (old && old != field) old->DeactivateInputField();
  // Assigned last, so the new field holds the focus whatever ending the old edit did to it.
  S().focused = field;
}

void EventSystem::Reset() { S() = State{}; }

void EventSystem::Process(const UiTree& tree) {
  State& s = S();
  Vec2 mouse(Input::mousePosition());
  Track(s.mouse, -1, mouse, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false, TargetAt(tree, mouse));

  // Rebuilt from the touches reported this frame, which drops fingers that are gone. A finger that
  // has just ended is still kept until the next call.
  std::map<int, Pointer> kept;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    // The mouse was tracked above; handling its touch too would press everything twice.
    if (Input::isSimulatedTouch(t.fingerId)) continue;
    Pointer& p = s.fingers[t.fingerId];
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Track(p, t.fingerId, t.position, t.phase == TouchPhase::Began, ended, ended, TargetAt(tree, t.position));
    kept[t.fingerId] = p;
  }
  s.fingers = std::move(kept);

  if (InputField* f = s.focused.get()) World::instance().SafeCall(f, "ProcessKeys", [&] { f->ProcessKeys(); });
}

}  // namespace engine
