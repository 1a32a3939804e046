#pragma once
// The enemy sniper's bullet, pooled under "EnemySniperBullet": the rifle
// bullet's flight and hits, never homing.
#include "enemies/EnemyM1Bullet.h"

class EnemySniperBullet : public EnemyM1Bullet {
 public:
  static void Reflect(engine::TypeBuilder<EnemySniperBullet>& t);
};
