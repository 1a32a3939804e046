#pragma once
// The component on every enemy: its kind, speed and path, health, target
// choice, damage and the rewards of its death.
#include "enemies/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Unit;

class EnemyUnit : public engine::Component {
 public:
  EnemyType enemyType = EnemyType::M1;
  bool dead = false;
  float damage = 0;
  int armorPenetration = 0;
  float speed = 0;
  float speedTemp = 0;
  int pathSelecter = 1;
  float health = 100;
  float maxHealth = 100;
  float armor = 0;

  // One hit: the damage rule against this enemy's armour; the first fall to
  // 0 or below marks it dead.
  void TakeDamage(float value, float bulletForce, engine::Vec3 bulletPos, Unit* Attacker, int armorPenetration,
                  bool money);

  static void Reflect(engine::TypeBuilder<EnemyUnit>& t);

 private:
  float lastBulletForce = 0;
  engine::Vec3 lastBulletPos{0, 0, 0};
};
