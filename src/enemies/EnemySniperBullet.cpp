/*
 * Registers the bullet with the engine, reflecting just what Projectile reflects.
 */
#include "enemies/EnemySniperBullet.h"

ENGINE_REGISTER_COMPONENT(EnemySniperBullet);

void EnemySniperBullet::Reflect(engine::TypeBuilder<EnemySniperBullet>& t) { Projectile::Reflect(t); }
