/*
 * Edits a string at its end from the keyboard while the field holds focus. Activation takes focus
 * and notes the frame, ProcessKeys builds the new text and hands it to setText, and deactivation
 * gives up focus and reports the result. Every edit made here passes through setText, which keeps
 * the label and placeholder in step.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  EventSystem::SetFocus(this);
  focused_ = true;
  focusFrame_ = Time::frameCount();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so a nested call to this method returns at the guard.
  focused_ = false;
  EventSystem::SetFocus(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::ProcessKeys() {
  if (!focused_ || focusFrame_ == Time::frameCount()) return;  // keys of the focusing frame came before it
  std::string next = text_;
  for (unsigned char c : Input::inputString())
    if (c >= 0x20 && c != 0x7f) next += static_cast<char>(c);  // UTF-8 bytes pass; control characters do not
  if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
    // Steps back over UTF-8 continuation bytes: for C3 A9 the cut moves from A9 to C3, and both
    // go.
    size_t cut = next.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;  // a whole character
    next.erase(cut);
  }
  // Applied before the end keys are checked, so onEndEdit receives this frame's typing.
  setText(next);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
      Input::GetKeyDown(KeyCode::Escape))
    DeactivateInputField();
}

void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

}  // namespace engine
