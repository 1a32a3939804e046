#include "forces/Combat.h"

#include <algorithm>

namespace combat {

float DamageAfterArmor(float value, float armor, int penetration) {
  float taken = value - std::max(armor - static_cast<float>(penetration), 0.f);
  return taken < 0 ? 2.5f : taken;
}

}  // namespace combat
