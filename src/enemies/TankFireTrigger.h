#pragma once
// On the tank's animated child: relays the firing clip's event to the tank.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyTankController;

class TankFireTrigger : public engine::Component {
 public:
  engine::Ref<EnemyTankController> etc;

  void Fire();

  static void Reflect(engine::TypeBuilder<TankFireTrigger>& t);
};
