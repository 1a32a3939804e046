#pragma once
// Per battle: which owned meta upgrades of one unit kind have been taken as
// level-up cards.
#include <string>
#include <vector>

#include "progression/SoldierUpgrade.h"

struct Soldier {
  std::string name;
  std::vector<SoldierUpgrade> soldierUpgrade;
};
