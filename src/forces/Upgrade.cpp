/*
 * Registers the upgrade entry's fields and the name tables that translate its two enums to and
 * from text.
 */
#include "forces/Upgrade.h"

ENGINE_REGISTER_COMPONENT(Upgrade);

const engine::EnumTable& EnumNames(UpgradeType) {
  static const engine::EnumTable t = {{"Passive", 0}, {"Avtivable", 1}};
  return t;
}

// The numbers must match the UpgradeTarget enumerators, not UnitWeapon's: "M2Mortar" is 9 here but
// 7 there. The static table is built on the first call and stays valid for callers holding the
// reference.
const engine::EnumTable& EnumNames(UpgradeTarget) {
  static const engine::EnumTable t = {
      {"M1", 0},        {"Bazooka", 1},  {"Sniper", 2},  {"Mg", 3},           {"Bicycle", 4},   {"Medic", 5},
      {"Armored", 6},   {"All", 7},      {"Begin", 8},   {"M2Mortar", 9},     {"Bayonet", 10},  {"Bofors", 11},
      {"M3HalfTrack", 12}, {"Spitfire", 13}, {"SMG", 14}, {"Canon", 15},      {"Shotgun", 16},  {"Tank", 17},
  };
  return t;
}

void Upgrade::Reflect(engine::TypeBuilder<Upgrade>& t) {
  t.field("upgradeType", &Upgrade::upgradeType);
  t.field("upgradeTarget", &Upgrade::upgradeTarget);
  t.field("name", &Upgrade::name);
  t.field("price", &Upgrade::price);
}
