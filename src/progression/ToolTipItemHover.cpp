#include "progression/ToolTipItemHover.h"

#include "engine/core/GameObject.h"
#include "progression/ToolTip.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToolTipItemHover);

const EnumTable& EnumNames(ToolTipItemHover::HoverType) {
  static const EnumTable t = {{"Normal", 0}, {"DontDown", 1}};
  return t;
}

void ToolTipItemHover::Reflect(TypeBuilder<ToolTipItemHover>& t) {
  t.field("hoverType", &ToolTipItemHover::hoverType);
  t.field("unitIndex", &ToolTipItemHover::unitIndex);
  t.field("name", &ToolTipItemHover::name);
  t.field("honorPoints", &ToolTipItemHover::honorPoints);
  t.field("description", &ToolTipItemHover::description);
}

void ToolTipItemHover::Awake() { fontSize = 40; }

void ToolTipItemHover::SetInfo(const std::string& name_value, int honorPoints_value,
                               const std::string& description_value) {
  name = name_value;
  honorPoints = honorPoints_value;
  description = description_value;
}

std::string ToolTipItemHover::Text() const {
  // Entries of a panel list show no price. A source too near the root for a
  // grandparent counts as in no list.
  Transform* parent = transform()->parent();
  Transform* grand = parent ? parent->parent() : nullptr;
  if (grand && (grand->gameObject()->name == "SecondaryItems" || grand->gameObject()->name == "Panel"))
    return name + "\n" + description;
  if (hoverType == HoverType::DontDown) return name + "\n" + std::to_string(honorPoints);
  return name + "\n" + std::to_string(honorPoints) + "\n" + description;
}

void ToolTipItemHover::OnPointerEnter(const PointerEventData&) {
  const std::string text = Text();
  ToolTip::ShowToolTip_Static(text, fontSize);
  // A title-and-price source shows its text a second time, to the same effect.
  if (hoverType == HoverType::DontDown) ToolTip::ShowToolTip_Static(text, fontSize);
}

void ToolTipItemHover::OnPointerExit(const PointerEventData&) { ToolTip::HideToolTip_Static(); }
