/*
 * Translates between key codes and their names through one table, built on first use and then
 * shared by lookups in both directions. A new key needs an entry here as well as in the enum, or
 * it can't be found by name.
 */
#include "engine/input/KeyCode.h"

#include <string>

namespace engine {

namespace {
EnumTable MakeTable() {
  EnumTable t;
  auto add = [&](const char* n, KeyCode k) { t.emplace_back(n, static_cast<int>(k)); };
  add("None", KeyCode::None);
  add("Backspace", KeyCode::Backspace);
  add("Tab", KeyCode::Tab);
  add("Return", KeyCode::Return);
  add("Escape", KeyCode::Escape);
  add("Space", KeyCode::Space);
  add("Delete", KeyCode::Delete);
  add("Insert", KeyCode::Insert);
  add("Home", KeyCode::Home);
  add("End", KeyCode::End);
  add("PageUp", KeyCode::PageUp);
  add("PageDown", KeyCode::PageDown);
  add("UpArrow", KeyCode::UpArrow);
  add("DownArrow", KeyCode::DownArrow);
  add("LeftArrow", KeyCode::LeftArrow);
  add("RightArrow", KeyCode::RightArrow);
  // The loops for digits, letters, function keys and keypad digits add an offset to the first
  // code, so each of these runs must stay unbroken and in order in the enum.
  for (int i = 0; i <= 9; ++i)
    t.emplace_back("Alpha" + std::to_string(i), static_cast<int>(KeyCode::Alpha0) + i);
  for (int i = 0; i < 26; ++i)
    t.emplace_back(std::string(1, static_cast<char>('A' + i)), static_cast<int>(KeyCode::A) + i);
  // These names start at 1, hence the - 1: i = 12 gives F1 + 11, which is F12.
  for (int i = 1; i <= 12; ++i)
    t.emplace_back("F" + std::to_string(i), static_cast<int>(KeyCode::F1) + i - 1);
  for (int i = 0; i <= 9; ++i)
    t.emplace_back("Keypad" + std::to_string(i), static_cast<int>(KeyCode::Keypad0) + i);
  add("KeypadPeriod", KeyCode::KeypadPeriod);
  add("KeypadDivide", KeyCode::KeypadDivide);
  add("KeypadMultiply", KeyCode::KeypadMultiply);
  add("KeypadMinus", KeyCode::KeypadMinus);
  add("KeypadPlus", KeyCode::KeypadPlus);
  add("KeypadEnter", KeyCode::KeypadEnter);
  add("Comma", KeyCode::Comma);
  add("Period", KeyCode::Period);
  add("Minus", KeyCode::Minus);
  add("Equals", KeyCode::Equals);
  add("Slash", KeyCode::Slash);
  add("Backslash", KeyCode::Backslash);
  add("Semicolon", KeyCode::Semicolon);
  add("Quote", KeyCode::Quote);
  add("LeftBracket", KeyCode::LeftBracket);
  add("RightBracket", KeyCode::RightBracket);
  add("BackQuote", KeyCode::BackQuote);
  add("LeftShift", KeyCode::LeftShift);
  add("RightShift", KeyCode::RightShift);
  add("LeftControl", KeyCode::LeftControl);
  add("RightControl", KeyCode::RightControl);
  add("LeftAlt", KeyCode::LeftAlt);
  add("RightAlt", KeyCode::RightAlt);
  add("Mouse0", KeyCode::Mouse0);
  add("Mouse1", KeyCode::Mouse1);
  add("Mouse2", KeyCode::Mouse2);
  return t;
}
}  // namespace

// The argument's value is ignored; its type alone picks this overload.
const EnumTable& EnumNames(KeyCode) {
  static const EnumTable table = MakeTable();
  return table;
}

KeyCode KeyCodeFromName(std::string_view name) {
  // Stays None unless the lookup below sets it.
  KeyCode k = KeyCode::None;
  EnumFromString(name, k);
  return k;
}

// Searches the table from the front. The pointer belongs to the static table, so callers must not
// free it. A code without an entry, such as Count, reads "None".
const char* KeyCodeName(KeyCode k) {
  for (auto& [n, v] : EnumNames(KeyCode{}))
    if (v == static_cast<int>(k)) return n.c_str();
  return "None";
}

}  // namespace engine
