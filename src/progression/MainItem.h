#pragma once
// One entry of the unit catalogue: a player unit kind with its honor-point
// price, owned state, lifetime kills and its five meta upgrades. The entry's
// index is the kind's UnitWeapon value.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "progression/SecondaryItem.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

struct MainItem {
  std::string name;
  std::string description;
  std::string special;  // editor text; neither read nor saved
  bool status = false;
  bool available = false;
  int honorPoints = 0;
  int allKills = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> mainTransfrom;
  std::vector<SecondaryItem> secondaryItems;

  static void Reflect(engine::TypeBuilder<MainItem>& t);
};
