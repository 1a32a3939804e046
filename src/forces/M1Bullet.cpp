/*
 * Resolves a bullet's contact: a collider that is no enemy leaves it flying, while the first enemy
 * takes the damage, gets the hit effect and ends the flight.
 */
#include "forces/M1Bullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M1Bullet);

void M1Bullet::Reflect(TypeBuilder<M1Bullet>& t) {
  t.field("damage", &M1Bullet::damage);
  t.field("slowing", &M1Bullet::slowing);
  Projectile::Reflect(t);
}

void M1Bullet::OnTriggerEnter(Collider& other) {
  if (!unitTag.fired()) return;
  EnemyUnit* e = projectile::EnemyStruck(other);
  if (!e) return;
  const Vec3 here = transform()->position();
  e->TakeDamage(static_cast<float>(damage), force, projectile::HitPoint(here), unitTag.get(),
                unitTag.armorPenetration(), true);
  combat::HitEffect(Pool(), *e, *other.gameObject(), here, true);
  // Comes last, since the effect above still uses the bullet's pool and position.
  gameObject()->SetActive(false);
}
