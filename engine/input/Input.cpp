/*
 * Turns queued input events into one snapshot per frame, which the static getters read. Enqueue
 * only stores an event; BeginFrame clears the last frame's changes, applies the queue in order,
 * lets the left mouse button drive a touch, settles each touch's phase and then steps the axes.
 * Apart from the simulateTouchWithMouse switch, the state lives in the single State behind S().
 * Nothing here takes a lock, so queuing, BeginFrame and reads belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <set>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);

// One finger's record, kept through the frame that reports Ended and dropped by the BeginFrame
// after it.
struct TouchRecord {
  Touch touch;
  // Position at the start of the frame, or the landing point if the touch began in this one;
  // deltaPosition is measured from here.
  Vec2 previous{0, 0};
  bool began = false, moved = false, ended = false;
  bool endNextFrame = false;  // began and ended in one frame: reported Began, then Ended
  bool simulated = false;
};

struct AxisState {
  const char* name;
  KeyCode positive, positiveAlt, negative, negativeAlt;
  float value = 0;
};

struct State {
  // held lasts until release, while down and up mark this frame's changes and are cleared by the
  // next BeginFrame. Bit 0 stays unset, since index 0 stands for no key.
  std::bitset<kKeys> held, down, up;
  Vec2 mouse{0, 0};
  // False before the pointer's first motion and after it leaves the window.
  bool mouseKnown = false;
  Vec2 scroll{0, 0};
  std::vector<TouchRecord> touches;
  std::string text;
  std::vector<InputEvent> queue;
  AxisState axes[2] = {{"Horizontal", KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A},
                       {"Vertical", KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S}};
  std::set<std::string, std::less<>> unknownAxes;
};

State& S() {
  static State s;
  return s;
}

// Maps None, Count and out-of-range codes to 0, which callers treat as no key, so a bad code can't
// index past the bitsets.
int Index(KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeys ? i : 0;
}

// Button 2 gives Mouse0 + 2, which is Mouse2; a number outside 0 to 2 gives 0, so it presses and
// reads nothing.
int MouseKey(int button) {
  return button >= 0 && button < 3 ? static_cast<int>(KeyCode::Mouse0) + button : 0;
}

// Pressing a key that is already held changes nothing. down outlives a release in the same frame,
// so a quick tap shows both down and up.
void Press(int i) {
  if (i == 0 || S().held[i]) return;
  S().held[i] = true;
  S().down[i] = true;
}

void Release(int i) {
  if (i == 0 || !S().held[i]) return;
  S().held[i] = false;
  S().up[i] = true;
}

// Skips touches whose end is already recorded, so an id reused within one frame starts a fresh
// record instead of reviving the old one.
TouchRecord* FindLive(int id) {
  for (auto& t : S().touches)
    if (t.touch.fingerId == id && !t.ended && !t.endNextFrame) return &t;
  return nullptr;
}

bool AnyRealTouch() {
  for (auto& t : S().touches)
    if (!t.simulated && !t.ended) return true;
  return false;
}

void Begin(int id, Vec2 p, bool simulated) {
  TouchRecord r;
  r.touch.fingerId = id;
  r.touch.position = p;
  r.previous = p;
  r.began = true;
  r.simulated = simulated;
  S().touches.push_back(r);
}

void Apply(const InputEvent& e) {
  State& s = S();
  switch (e.type) {
    case InputEvent::Type::KeyDown: Press(Index(e.key)); break;
    case InputEvent::Type::KeyUp: Release(Index(e.key)); break;
    case InputEvent::Type::MouseDown: Press(MouseKey(e.button)); break;
    case InputEvent::Type::MouseUp: Release(MouseKey(e.button)); break;
    case InputEvent::Type::MouseMove:
      s.mouse = e.position;
      s.mouseKnown = true;
      break;
    case InputEvent::Type::MouseLeave: s.mouseKnown = false; break;
    case InputEvent::Type::Wheel: s.scroll.y += e.wheel; break;
    case InputEvent::Type::Text: s.text += e.text; break;
    case InputEvent::Type::TouchBegan:
      if (TouchRecord* t = FindLive(e.fingerId)) {
        t->touch.position = e.position;
        t->moved = true;
      } else {
        for (auto& t : s.touches)  // a real finger takes over from the mouse
          if (t.simulated && !t.ended) t.ended = true;
        Begin(e.fingerId, e.position, false);
      }
      break;
    case InputEvent::Type::TouchMoved:
      if (TouchRecord* t = FindLive(e.fingerId)) {
        t->touch.position = e.position;
        t->moved = true;
      }
      break;
    case InputEvent::Type::TouchEnded:
      if (TouchRecord* t = FindLive(e.fingerId)) {
        t->touch.position = e.position;
        t->ended = true;
      }
      break;
  }
}

// The touch that the left mouse button drives on desktops.
void SimulateTouch() {
  State& s = S();
  TouchRecord* sim = nullptr;
  for (auto& t : s.touches)
    if (t.simulated && !t.ended && !t.endNextFrame) sim = &t;
  int left = MouseKey(0);
  bool pressed = s.held[left] || s.down[left];
  // Turning the option off in mid-press ends the simulated touch instead of leaving it down.
  if (!Input::simulateTouchWithMouse) {
    if (sim) sim->ended = true;
    return;
  }
  if (!sim) {
    // down counts as well as held, so a click pressed and released between two frames still makes
    // a touch.
    if (pressed && !AnyRealTouch()) {
      Begin(0, s.mouse, true);
      if (!s.held[left]) s.touches.back().ended = true;  // a click within one frame
    }
    return;
  }
  sim->touch.position = s.mouse;
  if (s.down[left] && s.up[left]) {
    // released and pressed again within one frame: keep the finger down
  } else if (!s.held[left]) {
    sim->ended = true;
  }
}

// Opposite keys cancel to 0, and both keys of one side together still count as 1.
float Raw(const AxisState& a) {
  return (Input::GetKey(a.positive) || Input::GetKey(a.positiveAlt) ? 1.f : 0.f) -
         (Input::GetKey(a.negative) || Input::GetKey(a.negativeAlt) ? 1.f : 0.f);
}

void Step(AxisState& a, float dt) {
  float raw = Raw(a);
  constexpr float kSensitivity = 3, kGravity = 3;
  if (raw != 0) {
    // With dt 0.1, a value of 0.6 and a raw value of -1, this gives 0 and the next line -0.3,
    // instead of easing back through 0.3.
    if (a.value * raw < 0) a.value = 0;  // snap on a change of direction
    a.value = math::MoveTowards(a.value, raw, kSensitivity * dt);
  } else {
    a.value = math::MoveTowards(a.value, 0, kGravity * dt);
  }
}

AxisState* FindAxis(std::string_view name) {
  for (auto& a : S().axes)
    if (name == a.name) return &a;
  // insert reports true only for a new name, so a wrong name read every frame logs once, until
  // Reset empties the set.
  if (S().unknownAxes.insert(std::string(name)).second)
    Log::Error("Input: no axis named \"" + std::string(name) + "\" (known: Horizontal, Vertical)");
  return nullptr;
}

}  // namespace

bool Input::simulateTouchWithMouse = true;

bool Input::GetKey(KeyCode k) { return Index(k) && S().held[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return Index(k) && S().down[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Index(k) && S().up[Index(k)]; }

// A touch that ended this frame no longer counts as held, though touchCount still includes it.
bool Input::anyKey() {
  if (S().held.any()) return true;
  for (auto& t : S().touches)
    if (!t.ended) return true;
  return false;
}

bool Input::anyKeyDown() {
  if (S().down.any()) return true;
  for (auto& t : S().touches)
    if (t.touch.phase == TouchPhase::Began) return true;
  return false;
}

bool Input::GetMouseButton(int b) { return MouseKey(b) && S().held[MouseKey(b)]; }
bool Input::GetMouseButtonDown(int b) { return MouseKey(b) && S().down[MouseKey(b)]; }
bool Input::GetMouseButtonUp(int b) { return MouseKey(b) && S().up[MouseKey(b)]; }
Vec3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::mousePositionKnown() { return S().mouseKnown; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// Returns a copy that outlives the frame. The index doesn't: BeginFrame removes ended touches and
// later ones shift down.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " of " +
                            std::to_string(touchCount()) + " touches");
  return S().touches[index].touch;
}

bool Input::isSimulatedTouch(int fingerId) {
  for (auto& t : S().touches)
    if (t.touch.fingerId == fingerId) return t.simulated;
  return false;
}

float Input::GetAxis(std::string_view name) {
  AxisState* a = FindAxis(name);
  return a ? a->value : 0.f;
}

float Input::GetAxisRaw(std::string_view name) {
  AxisState* a = FindAxis(name);
  return a ? Raw(*a) : 0.f;
}

// Refers to the live buffer, which the next BeginFrame clears; copy the text to keep it.
const std::string& Input::inputString() { return S().text; }

void Input::Enqueue(InputEvent e) { S().queue.push_back(std::move(e)); }

void Input::Reset() {
  // Drops queued events and held keys too. The switch below lives outside State, so it needs its
  // own reset.
  S() = State{};
  simulateTouchWithMouse = true;
}

void Input::BeginFrame(float dt) {
  State& s = S();
  // Must run before endNextFrame becomes ended below, or a tap within one frame would be erased
  // without ever reporting Ended.
  std::erase_if(s.touches, [](const TouchRecord& t) { return t.ended; });
  for (auto& t : s.touches) {
    t.previous = t.touch.position;
    t.began = t.moved = false;
    if (t.endNextFrame) {
      t.endNextFrame = false;
      t.ended = true;
    }
  }
  s.down.reset();
  s.up.reset();
  s.scroll = {0, 0};
  s.text.clear();

  auto queue = std::move(s.queue);
  s.queue.clear();
  for (auto& e : queue) Apply(e);
  // Runs after the whole queue, so it sees the final button state and any real finger that came
  // down this frame.
  SimulateTouch();

  for (auto& t : s.touches) {
    Touch& out = t.touch;
    // From a previous position of (100, 50), moves to (110, 50) and (130, 60) in one frame give a
    // delta of (30, 10).
    out.deltaPosition = t.began ? Vec2(0, 0) : out.position - t.previous;
    if (t.began) {
      out.phase = TouchPhase::Began;
      // A touch has one phase per frame, so the end is put off: this frame reads Began, the next
      // Ended, and the one after drops the record.
      if (t.ended) {
        t.ended = false;
        t.endNextFrame = true;
      }
    } else if (t.ended) {
      out.phase = TouchPhase::Ended;
    } else {
      // Compares net positions, so a finger that moved and came back within the frame reads
      // Stationary.
      out.phase = out.position != t.previous ? TouchPhase::Moved : TouchPhase::Stationary;
    }
  }
  for (auto& a : s.axes) Step(a, dt);
}

}  // namespace engine
