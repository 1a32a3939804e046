/*
 * Shows a tooltip while the pointer is over the button, its text the name and price joined by an
 * underscore: "Mine" at 50 gives "Mine_50".
 */
#include "progression/AbilityHover.h"

#include "progression/ToolTip.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(AbilityHover);

void AbilityHover::Reflect(TypeBuilder<AbilityHover>& t) {
  t.field("abilityName", &AbilityHover::abilityName);
  t.field("abilityPrice", &AbilityHover::abilityPrice);
}

void AbilityHover::OnPointerEnter(const PointerEventData&) {
  ToolTip::ShowToolTip_Static(abilityName + "_" + std::to_string(abilityPrice), 40);
}

void AbilityHover::OnPointerExit(const PointerEventData&) { ToolTip::HideToolTip_Static(); }
