#include "control/MouseController.h"

ENGINE_REGISTER_COMPONENT(MouseController);

void MouseController::Reflect(engine::TypeBuilder<MouseController>& t) {
  t.field("allUnits", &MouseController::allUnits);
  t.field("units", &MouseController::units);
  t.method("EquipNewUnit", &MouseController::EquipNewUnit);
}

void MouseController::EquipNewUnit(int value) {
  if (value >= 0 && value < static_cast<int>(allUnits.size())) units.push_back(allUnits[value]);
  CheckUnitMoney();
}

void MouseController::CheckUnitMoney() {}
void MouseController::CheckPlaneMoney() {}
void MouseController::CheckMegaUnitMoney() {}
