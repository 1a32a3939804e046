/*
 * Builds the tooltip text of a unit button from values copied out of the unit, and shows it at
 * font size 40 while the pointer is over the button.
 */
#include "progression/UnitHover.h"

#include "forces/Unit.h"
#include "progression/ToolTip.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitHover);

void UnitHover::Reflect(TypeBuilder<UnitHover>& t) {
  t.field("unitIndex", &UnitHover::unitIndex);
  t.field("unitPrice", &UnitHover::unitPrice);
}

void UnitHover::SetCurrentUnit(Unit* value, int unitIndexValue) {
  currentUnit = value;
  unitIndex = unitIndexValue;
  if (!value) return;
  unitName = value->unitName;
  unitPrice = value->unitPrice;
}

// The "_" marks become line breaks in ToolTip::Lines: upgrades "A", name "B" and price 50 give
// "A_B_50$", shown as three lines.
std::string UnitHover::Text() const {
  const std::string unit = unitName + "_" + std::to_string(unitPrice) + "$";
  return upgradesString.empty() ? unit : upgradesString + "_" + unit;
}

void UnitHover::OnPointerEnter(const PointerEventData&) { ToolTip::ShowToolTip_Static(Text(), 40); }

void UnitHover::OnPointerExit(const PointerEventData&) { ToolTip::HideToolTip_Static(); }
