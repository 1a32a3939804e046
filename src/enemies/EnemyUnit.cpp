#include "enemies/EnemyUnit.h"

#include "forces/Combat.h"

ENGINE_REGISTER_COMPONENT(EnemyUnit);

void EnemyUnit::Reflect(engine::TypeBuilder<EnemyUnit>& t) {
  t.field("enemyType", &EnemyUnit::enemyType);
  t.field("damage", &EnemyUnit::damage);
  t.field("armorPenetration", &EnemyUnit::armorPenetration);
  t.field("speed", &EnemyUnit::speed);
  t.field("pathSelecter", &EnemyUnit::pathSelecter);
  t.field("health", &EnemyUnit::health);
  t.field("maxHealth", &EnemyUnit::maxHealth);
  t.field("armor", &EnemyUnit::armor);
}

void EnemyUnit::TakeDamage(float value, float bulletForce, engine::Vec3 bulletPos, Unit* Attacker,
                           int armorPenetration, bool money) {
  lastBulletForce = bulletForce;
  lastBulletPos = bulletPos;
  if (dead) return;
  health -= combat::DamageAfterArmor(value, armor, armorPenetration);
  if (health <= 0) dead = true;
}
