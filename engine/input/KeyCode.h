#pragma once
// Keyboard keys and mouse buttons by name. Escape doubles as the device's
// back key. The names are those that data and input scripts use.
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace engine {

enum class KeyCode {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
  Comma, Period, Minus, Equals, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket,
  BackQuote,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Mouse0, Mouse1, Mouse2,
  Count  // not a key: the number of codes
};

const EnumTable& EnumNames(KeyCode);
// The key of that name, or KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode k);

}  // namespace engine
