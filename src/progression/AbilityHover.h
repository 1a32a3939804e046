#pragma once
// Hover source of a battle ability button: its name over its price.
#include <string>

#include "engine/core/Component.h"

class AbilityHover : public engine::Component {
 public:
  std::string abilityName;
  int abilityPrice = 0;

  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  static void Reflect(engine::TypeBuilder<AbilityHover>& t);
};
