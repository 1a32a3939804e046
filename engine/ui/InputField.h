#pragma once
// A one-line text entry. A click focuses it; while focused, typed text is
// appended, Backspace removes the last character, and Return, Escape or a
// press anywhere else ends the edit (onEndEdit). The text shows in
// textComponent; the placeholder shows while the text is empty. Setting the
// text from code raises onValueChanged when it changes.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  InputField() {
    onValueChanged.SetOwner(this, "onValueChanged");
    onEndEdit.SetOwner(this, "onEndEdit");
  }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Applies this frame's keyboard input; the widget module calls it on the
  // focused field after the pointer events.
  void ProcessKeys();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& e) override;

  static void Reflect(TypeBuilder<InputField>& t) {
    ReflectSelectable(t);
    t.field("text", &InputField::text_);
    t.field("textComponent", &InputField::textComponent);
    t.field("placeholder", &InputField::placeholder);
    t.field("onValueChanged", &InputField::onValueChanged);
    t.field("onEndEdit", &InputField::onEndEdit);
  }

 private:
  void UpdateLabel();
  std::string text_;
  bool focused_ = false;
  uint64_t focusFrame_ = 0;
};

}  // namespace engine
