/*
 * Shows a tooltip while the pointer is over an upgrade button and hides it when the pointer
 * leaves, building the text from the listed upgrades at each entry.
 */
#include "forces/UpgradeHover.h"

#include "control/MouseController.h"
#include "engine/ui/Image.h"
#include "forces/Upgrade.h"
#include "progression/ToolTip.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UpgradeHover);

void UpgradeHover::Reflect(TypeBuilder<UpgradeHover>& t) {
  t.field("upgradeIndex", &UpgradeHover::upgradeIndex);
  t.field("currentUpgrade", &UpgradeHover::currentUpgrade);
  t.field("allImage", &UpgradeHover::allImage);
}

void UpgradeHover::Start() {
  if (GameObject* m = GameObject::FindWithTag("MouseController")) mouseController = m->GetComponent<MouseController>();
  hoverUI = GameObject::FindWithTag("HoverUI");
  // Starts the scene with the hover panel's first child hidden; a missing panel or one without
  // children is left alone.
  if (hoverUI && hoverUI->transform()->childCount() > 0) hoverUI->transform()->GetChild(0)->gameObject()->SetActive(false);
}

std::string UpgradeHover::TooltipText() const {
  if (!currentUpgrade || allUpgrades.empty()) return "";
  std::string text;
  // The last entry is known by its pointer, not its name, so names A, B and C give three lines
  // with no break after C.
  const Upgrade* last = allUpgrades.back().get();
  for (auto& u : allUpgrades) {
    if (!u) continue;
    text += u->name;
    if (u.get() != last) text += "\n";
  }
  return text;
}


void UpgradeHover::OnPointerEnter(const PointerEventData&) {
  if (!currentUpgrade || allUpgrades.empty()) return;
  ToolTip::ShowToolTip_Static(TooltipText(), 40);
}

void UpgradeHover::OnPointerExit(const PointerEventData&) { ToolTip::HideToolTip_Static(); }
