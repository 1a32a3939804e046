#pragma once
// The unit group an upgrade entry names; numbered unlike UnitWeapon.
#include "engine/core/FieldCodec.h"

enum class UpgradeTarget {
  M1 = 0,
  Bazooka = 1,
  Sniper = 2,
  Mg = 3,
  Bicycle = 4,
  Medic = 5,
  Armored = 6,
  All = 7,
  Begin = 8,
  M2Mortar = 9,
  Bayonet = 10,
  Bofors = 11,
  M3HalfTrack = 12,
  Spitfire = 13,
  SMG = 14,
  Canon = 15,
  Shotgun = 16,
  Tank = 17,
};

const engine::EnumTable& EnumNames(UpgradeTarget);
