#pragma once
// The player's unit kinds. A value's name is also the key of that kind's kill
// count in Core::unitsKills.
#include <string>

#include "engine/core/FieldCodec.h"

enum class UnitWeapon {
  M1 = 0,
  Bazooka = 1,
  Sniper = 2,
  Mg = 3,
  Bicycle = 4,
  Medic = 5,
  Armored = 6,
  M2Mortar = 7,
  Plane01 = 8,
  Charging = 9,
  Bofors40mm = 10,
  M3HalfTrack = 11,
  SMG = 12,
  Canon = 13,
  Flamethrower = 14,
  Shotgun = 15,
  Tank = 16,
  M7 = 17,
  Shield = 18,
};

const engine::EnumTable& EnumNames(UnitWeapon);
// "M1", "Bofors40mm", ...
std::string UnitWeaponName(UnitWeapon w);
