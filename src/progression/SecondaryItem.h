#pragma once
// One meta upgrade of a unit kind in the catalogue: owned, next to take, its
// honor-point price and the stat bonuses the stats panel shows for it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

struct SecondaryItem {
  std::string name;
  std::string description;
  bool status = false;
  bool available = false;
  int honorPoints = 0;
  engine::Ref<engine::Button> button;
  // Editor data only: never taken from a save file.
  std::vector<int> tooAdd;

  static void Reflect(engine::TypeBuilder<SecondaryItem>& t);
};
