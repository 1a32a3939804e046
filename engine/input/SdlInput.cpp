/*
 * Translates SDL events into the engine's own input events and queues them with Input for the next
 * frame. HandleEvent picks the event kind, and the helpers convert key codes, buttons, positions
 * and finger ids. Positions leave here in screen pixels with the origin at the bottom-left,
 * whether they come from the mouse or a finger. The finger table and the ignore switch persist
 * between events.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Quality.h"

namespace engine {

namespace {

// Runs of neighbouring codes are mapped by offset and the rest one by one. Keys not listed give
// None, which HandleEvent drops.
KeyCode FromSdl(SDL_Keycode k) {
  // Needs the letters to be consecutive in both enums: SDLK_c is 2 past SDLK_a, so it gives A + 2,
  // which is C.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so the run starts at 1 and 0 has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button before the right one, so subtracting 1 would swap them. Extra
// buttons give -1 and are dropped by the caller.
int Button(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Window coordinates (top-down, in window points) to screen pixels with the
// origin at the bottom-left; the drawable may be larger than the window on
// high-density displays.
Vec2 ToScreen(Uint32 windowId, int x, int y) {
  // The scale stays 1 if the window is gone or reports no size, which also avoids dividing by
  // zero.
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Quality::screenWidth()) / ww;
      sy = static_cast<float>(Quality::screenHeight()) / wh;
    }
  }
  // In an 800x600 window with a 1600x1200 screen the scale is 2, so the point (100, 150) becomes
  // (200, 1200 - 300) = (200, 900).
  return {x * sx, Quality::screenHeight() - y * sy};
}

// SDL's finger ids are large and per device; the game sees small ids, the
// lowest free one for each new finger.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int>& Fingers() {
  static std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m;
  return m;
}

// Only a finger going down may add an entry; a move or release of an unknown finger gets -1 and is
// dropped. With ids 0 and 2 in use, the next new finger gets 1.
int FingerId(SDL_TouchID device, SDL_FingerID finger, bool add) {
  auto& m = Fingers();
  auto key = std::make_pair(device, finger);
  if (auto it = m.find(key); it != m.end()) return it->second;
  if (!add) return -1;
  int id = 0;
  while (std::any_of(m.begin(), m.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
  m[key] = id;
  return id;
}

// SDL reports fingers as fractions of the window, measured from the top. On a 1600x1200 screen,
// (0.25, 0.25) becomes (400, 900).
Vec2 FingerPosition(float x, float y) {
  return {x * Quality::screenWidth(), (1 - y) * Quality::screenHeight()};
}

}  // namespace

namespace {
bool g_devicesIgnored = false;
}

void SdlInput::SetDevicesIgnored(bool ignored) { g_devicesIgnored = ignored; }

void SdlInput::HandleEvent(const SDL_Event& e) {
  // Returns before any work, so ignored fingers take no ids either.
  if (g_devicesIgnored) return;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system's auto-repeat isn't a new press. Repeated characters still arrive through
      // SDL_TEXTINPUT.
      if (e.key.repeat) return;
      KeyCode k = FromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) return;
      Input::Enqueue(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::Enqueue(InputEvent::MouseLeave());
      return;
    case SDL_TEXTINPUT: Input::Enqueue(InputEvent::TextTyped(e.text.text)); return;
    // Mouse events that SDL makes up from fingers are dropped: touches come
    // as touches, and the mouse drives touch 0 by itself.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Input::Enqueue(InputEvent::MouseMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = Button(e.button.button);
      if (b < 0) return;
      // The move goes first so that the pointer is at the click point when the button is applied,
      // even if no motion event came before. A simulated touch then begins in the right place.
      Input::Enqueue(InputEvent::MouseMove(ToScreen(e.button.windowID, e.button.x, e.button.y)));
      Input::Enqueue(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(b) : InputEvent::MouseUp(b));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float dy = static_cast<float>(e.wheel.y);
      // With flipped ("natural") scrolling SDL reports the opposite sign, so this restores
      // positive as away from the user.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      Input::Enqueue(InputEvent::Wheel(dy));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches that SDL makes up from the mouse are dropped, since Input simulates its own and
      // would otherwise see the press twice.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Vec2 p = FingerPosition(e.tfinger.x, e.tfinger.y);
      int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (e.type == SDL_FINGERDOWN) Input::Enqueue(InputEvent::TouchBegan(id, p));
      else if (e.type == SDL_FINGERMOTION) Input::Enqueue(InputEvent::TouchMoved(id, p));
      else {
        Input::Enqueue(InputEvent::TouchEnded(id, p));
        // Frees the small id for the next finger. It may be reused before the next frame, which
        // works because Input looks up only touches that haven't ended.
        Fingers().erase({e.tfinger.touchId, e.tfinger.fingerId});
      }
      return;
    }
    default: return;
  }
}

}  // namespace engine
