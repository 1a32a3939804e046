#pragma once
// The unit bar and the placement of units, on the object tagged
// "MouseController".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "forces/UnitWeapon.h"

class Unit;

class MouseController : public engine::Component {
 public:
  // The upgrade entries of one catalogue unit, in tier order.
  struct UnitUpgrades {
    std::vector<engine::Ref<engine::GameObject>> upgrades;
    static void Reflect(engine::TypeBuilder<UnitUpgrades>& t);
  };

  // Unit templates by catalogue index, and the bar's templates in slot order.
  std::vector<engine::Ref<engine::GameObject>> allUnits;
  std::vector<engine::Ref<engine::GameObject>> units;
  // The distinct kinds placed in this battle.
  std::vector<UnitWeapon> placesUnits;
  int battlefieldUnitNumb = 0;
  // Entry 0 the armour icon, entry 1 the mega and stun icon.
  std::vector<engine::Ref<engine::GameObject>> allFeedBackIcons;
  std::vector<engine::Ref<Unit>> sniperUnits;
  int spitfireCounter = 0;
  int smgInField = 0;
  std::vector<engine::Ref<Unit>> smgs;
  // 0 none, 1 pending, 2 applied.
  int bazookaDiscount = 0;
  int bayonetDiscount = 0;
  // Upgrade entries by catalogue index, and those equipped in this battle.
  std::vector<UnitUpgrades> allUpgrades;
  std::vector<engine::Ref<engine::GameObject>> equipedUpgrades;

  // Adds catalogue unit `value` to the unit bar.
  void EquipNewUnit(int value);
  // Equips tier `numberOfUpgrade` of catalogue unit `allUnitIndex`, replacing
  // the tier below it, and marks its key owned. `upgradeIndex` is not used.
  void EquipNewUpgrade(int upgradeIndex, int allUnitIndex, int numberOfUpgrade);
  // A copy of `unit` placed at `pos` at once, without payment.
  Unit* InstantiateUnitAndPlaceInPosition(Unit* unit, engine::Vec3 pos);
  void CheckUnitMoney();
  void CheckPlaneMoney();
  void CheckMegaUnitMoney();
  void CheckUpgradeMoney() {}

  static void Reflect(engine::TypeBuilder<MouseController>& t);
};
