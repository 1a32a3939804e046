#pragma once
// Hover source of a unit-bar slot or an unlock-tree entry: shows its title,
// price and description in the tooltip box while the pointer is on it.
#include <string>

#include "engine/core/Component.h"

class ToolTipItemHover : public engine::Component {
 public:
  enum class HoverType { Normal = 0, DontDown = 1 };

  HoverType hoverType = HoverType::Normal;
  int unitIndex = 0;
  std::string name;
  int honorPoints = 0;
  std::string description;
  int fontSize = 40;

  void Awake() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  void SetInfo(const std::string& name_value, int honorPoints_value, const std::string& description_value);
  // What the box shows on a pointer enter.
  std::string Text() const;

  static void Reflect(engine::TypeBuilder<ToolTipItemHover>& t);
};

const engine::EnumTable& EnumNames(ToolTipItemHover::HoverType);
