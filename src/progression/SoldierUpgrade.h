#pragma once
// One meta upgrade of a Soldier record: taken as a card in this battle or not.
#include <string>

struct SoldierUpgrade {
  std::string name;
  bool equiped = false;
};
