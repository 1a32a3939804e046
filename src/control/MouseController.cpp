#include "control/MouseController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

ENGINE_REGISTER_COMPONENT(MouseController);

void MouseController::UnitUpgrades::Reflect(engine::TypeBuilder<UnitUpgrades>& t) {
  t.field("upgrades", &UnitUpgrades::upgrades);
}

void MouseController::Reflect(engine::TypeBuilder<MouseController>& t) {
  t.field("allUnits", &MouseController::allUnits);
  t.field("units", &MouseController::units);
  t.field("allFeedBackIcons", &MouseController::allFeedBackIcons);
  t.field("allUpgrades", &MouseController::allUpgrades);
  t.method("EquipNewUnit", &MouseController::EquipNewUnit);
}

void MouseController::EquipNewUnit(int value) {
  if (value >= 0 && value < static_cast<int>(allUnits.size())) units.push_back(allUnits[value]);
  CheckUnitMoney();
}

void MouseController::EquipNewUpgrade(int, int allUnitIndex, int numberOfUpgrade) {
  if (allUnitIndex < 0 || allUnitIndex >= static_cast<int>(allUpgrades.size())) return;
  auto& list = allUpgrades[allUnitIndex].upgrades;
  if (numberOfUpgrade < 0 || numberOfUpgrade >= static_cast<int>(list.size()) || !list[numberOfUpgrade]) return;
  if (numberOfUpgrade > 0) {
    auto below = std::find(equipedUpgrades.begin(), equipedUpgrades.end(), list[numberOfUpgrade - 1]);
    if (below != equipedUpgrades.end()) equipedUpgrades.erase(below);
  }
  equipedUpgrades.push_back(list[numberOfUpgrade]);
  if (engine::GameObject* g = engine::GameObject::FindWithTag("UpgradesManager"))
    if (auto* um = g->GetComponent<UpgradesManager>())
      um->upgradesDic[UpgradesManager::KeyOf(list[numberOfUpgrade]->name)] = true;
}

// The copy is made at `pos`, so that its neighbour bonuses come from the
// units standing there.
Unit* MouseController::InstantiateUnitAndPlaceInPosition(Unit* unit, engine::Vec3 pos) {
  if (!unit) return nullptr;
  engine::GameObject* copy = engine::Instantiate(unit->gameObject(), pos, unit->transform()->rotation());
  Unit* placed = copy->GetComponent<Unit>();
  placed->SetPlaced(true);
  placed->EnableRangeCollider(false);
  if (engine::Component* marker = copy->GetComponent("PlaceableBuilding")) marker->setEnabled(false);
  placed->EnableRangeImg(false);
  copy->transform()->setLocalPosition(pos);
  CheckUnitMoney();
  CheckPlaneMoney();
  CheckMegaUnitMoney();
  return placed;
}

void MouseController::CheckUnitMoney() {}
void MouseController::CheckPlaneMoney() {}
void MouseController::CheckMegaUnitMoney() {}
