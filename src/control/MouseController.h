#pragma once
// The unit bar and the placement of units, on the object tagged
// "MouseController".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MouseController : public engine::Component {
 public:
  // Unit templates by catalogue index, and the bar's templates in slot order.
  std::vector<engine::Ref<engine::GameObject>> allUnits;
  std::vector<engine::Ref<engine::GameObject>> units;
  int battlefieldUnitNumb = 0;

  // Adds catalogue unit `value` to the unit bar.
  void EquipNewUnit(int value);
  void CheckUnitMoney();
  void CheckPlaneMoney();
  void CheckMegaUnitMoney();
  void CheckUpgradeMoney() {}

  static void Reflect(engine::TypeBuilder<MouseController>& t);
};
