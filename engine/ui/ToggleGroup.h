#pragma once
// Makes its toggles exclusive: switching one on switches the others off.
// Without allowSwitchOff one of them always stays on once one is.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  void OnDestroy() override;

  static void Reflect(TypeBuilder<ToggleGroup>& t) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* on);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
