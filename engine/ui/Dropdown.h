#pragma once
// A list of text options showing the chosen one in its caption. A click
// opens a plain list of the options over the canvas; choosing one (or
// clicking beside the list) closes it. Setting the value from code raises
// onValueChanged when it changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct OptionData {
  std::string text;
  std::shared_ptr<Sprite> image;

  static void Reflect(TypeBuilder<OptionData>& t) {
    t.field("text", &OptionData::text);
    t.field("image", &OptionData::image);
  }
};

class Dropdown : public Selectable {
 public:
  std::vector<OptionData> options;
  Ref<Text> captionText;
  UiEvent<int> onValueChanged;

  Dropdown() { onValueChanged.SetOwner(this, "onValueChanged"); }

  int value() const { return value_; }
  // Clamped to the options; ignored while there are none.
  void setValue(int v);
  // Removes every option and goes back to 0 without raising the event.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  // Shows the chosen option's text in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& e) override;

  static void Reflect(TypeBuilder<Dropdown>& t) {
    ReflectSelectable(t);
    t.field("options", &Dropdown::options);
    t.field("value", &Dropdown::value_);
    t.field("captionText", &Dropdown::captionText);
    t.field("onValueChanged", &Dropdown::onValueChanged);
  }

 private:
  friend class DropdownList;
  void Choose(int index);
  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace engine
