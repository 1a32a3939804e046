#pragma once
// The motorcycle's sidecar gunner: the vehicle gunner, aiming at the units
// in its motorcycle's range.
#include "enemies/EnemyGunner.h"

class EnemyMotorCucleArmored : public EnemyGunner {
 public:
  static void Reflect(engine::TypeBuilder<EnemyMotorCucleArmored>& t);

 protected:
  std::vector<engine::Ref<Unit>>& Targets() override;
};
