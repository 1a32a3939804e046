/*
 * Keeps the list of registered toggles and switches the others off when one goes on. It writes
 * their state directly instead of calling Set, then refreshes the graphic and raises the event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // Iterates over a copy, because a listener may register or unregister toggles and change the
  // list.
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != on && t->isOn()) {
      t->isOn_ = false;  // bypasses the keep-one-on rule: `on` is on now
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::OnDestroy() {
  // Clears the back-pointers so that no toggle later calls into the destroyed group.
  for (Toggle* t : toggles_) t->registeredIn_ = nullptr;
  toggles_.clear();
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t->isOn()) {
      // Writing the state directly also turns off the last toggle when allowSwitchOff is false.
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
