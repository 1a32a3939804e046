/*
 * Hands the event that calls Fire by name to the tank, or drops it when etc is unset.
 */
#include "enemies/TankFireTrigger.h"

#include "enemies/EnemyTankController.h"

ENGINE_REGISTER_COMPONENT(TankFireTrigger);

void TankFireTrigger::Reflect(engine::TypeBuilder<TankFireTrigger>& t) {
  t.field("etc", &TankFireTrigger::etc);
  t.method("Fire", &TankFireTrigger::Fire);
}

void TankFireTrigger::Fire() {
  if (etc) etc->InstantiadBullet();
}
