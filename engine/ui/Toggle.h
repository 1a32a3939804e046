#pragma once
// An on/off widget: a click flips it; its graphic shows while it is on.
// Setting isOn from code raises onValueChanged when the value changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  Ref<Graphic> graphic;      // the check mark
  Ref<ToggleGroup> group;

  Toggle() { onValueChanged.SetOwner(this, "onValueChanged"); }

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Toggle>& t) {
    ReflectSelectable(t);
    t.field("isOn", &Toggle::isOn_);
    t.field("graphic", &Toggle::graphic);
    t.field("group", &Toggle::group);
    t.field("onValueChanged", &Toggle::onValueChanged);
  }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  ToggleGroup* registeredIn_ = nullptr;
};

}  // namespace engine
