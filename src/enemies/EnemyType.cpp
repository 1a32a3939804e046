/*
 * Gives the engine the name and number of each enemy kind; the unnamed argument only picks the
 * overload.
 */
#include "enemies/EnemyType.h"

const engine::EnumTable& EnumNames(EnemyType) {
  static const engine::EnumTable t = {
      {"M1", 0},         {"Bazooka", 1}, {"Sniper", 2},      {"Mg", 3},    {"Bicycle", 4},
      {"Plane", 5},      {"Car", 6},     {"M1Bayonet", 7},   {"JU87", 8},  {"CarBayonet", 9},
      {"Motorcycle", 10}, {"Tank", 11},  {"HT_VE", 12},      {"M2_Mortar", 13}, {"BigTank", 14},
  };
  return t;
}
