#pragma once
// The big tank's turret gunner: the vehicle gunner, aiming at the units its
// own range trigger (BigTank_MG_Range) lists.
#include "enemies/EnemyGunner.h"

class BigTank_MG : public EnemyGunner {
 public:
  std::vector<engine::Ref<Unit>> units;

  static void Reflect(engine::TypeBuilder<BigTank_MG>& t);

 protected:
  std::vector<engine::Ref<Unit>>& Targets() override { return units; }
  void FoundEnemy() override;
};
