#pragma once
// Hover source of a unit button that scenes may carry: the unit's name and
// price, under any upgrade names added to it.
#include <string>

#include "engine/core/Component.h"

class Unit;

class UnitHover : public engine::Component {
 public:
  int unitIndex = 0;
  int unitPrice = 0;

  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  void SetCurrentUnit(Unit* value, int unitIndexValue);
  int GetCurrentIndex() const { return unitIndex; }
  void AddUpgrade(const std::string& s) { upgradesString += s; }
  std::string Text() const;

  static void Reflect(engine::TypeBuilder<UnitHover>& t);

 private:
  std::string unitName;
  engine::Ref<Unit> currentUnit;
  std::string upgradesString;
};
