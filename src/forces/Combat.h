#pragma once
// Rules shared by the player's units and the enemies.
namespace combat {

// A hit of `value` against `armor` with armour penetration `penetration`
// takes value - max(armor - penetration, 0), or 2.5 when that is below zero.
float DamageAfterArmor(float value, float armor, int penetration);

}  // namespace combat
