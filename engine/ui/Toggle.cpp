/*
 * Holds an on/off state, shows it through a graphic and coordinates it with a group. Clicks and
 * code both go through Set, which applies the group's rule, stores the state, switches the others
 * off and then raises the event. Group membership lasts from OnEnable to OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  // The group joined at enable time counts here, so a new value in group takes effect at the next
  // OnEnable.
  ToggleGroup* g = registeredIn_;
  // In a group that keeps one toggle on, the last one on cannot go off.
  if (!on && isOn_ && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    bool another = false;
    for (Toggle* t : g->toggles())
      another = another || (t != this && t->isOn_);
    if (!another) return;
  }
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // isOn_ is already set here, so listeners of the toggles being switched off see this one on.
  if (on && g) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::setIsOn(bool on) { Set(on, true); }

void Toggle::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.get()) {
    g->Register(this);
    registeredIn_ = g;
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (registeredIn_) registeredIn_->Unregister(this);
  registeredIn_ = nullptr;
}

void Toggle::OnDestroy() {
  if (registeredIn_) registeredIn_->Unregister(this);
  registeredIn_ = nullptr;
  Selectable::OnDestroy();
}

}  // namespace engine
