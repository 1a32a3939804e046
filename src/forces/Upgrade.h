#pragma once
// One entry of the upgrade bar, on the entry's object; its key comes from the
// object's name (UpgradesManager::KeyOf). It does nothing by itself.
#include <string>

#include "engine/core/Component.h"
#include "forces/UpgradeTarget.h"
#include "forces/UpgradeType.h"

class Upgrade : public engine::Component {
 public:
  UpgradeType upgradeType = UpgradeType::Passive;
  UpgradeTarget upgradeTarget = UpgradeTarget::M1;
  // On the active tool's marker: the key of the chosen upgrade.
  std::string name;
  int price = 0;

  UpgradeType GetType() const { return upgradeType; }

  static void Reflect(engine::TypeBuilder<Upgrade>& t);
};
