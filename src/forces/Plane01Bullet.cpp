/*
 * Steers the shell in Fly and bursts it in OnTriggerEnter, after which it is switched off for the
 * pool to reuse. OnRespawn sets damageRadius back to staticDamageRad, so a wider blast lasts for
 * one flight only.
 */
#include "forces/Plane01Bullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Plane01Bullet);

void Plane01Bullet::Reflect(TypeBuilder<Plane01Bullet>& t) {
  t.field("staticDamageRad", &Plane01Bullet::staticDamageRad);
  t.field("damageRadius", &Plane01Bullet::damageRadius);
  t.field("follow", &Plane01Bullet::follow);
  t.field("target", &Plane01Bullet::target);
  Projectile::Reflect(t);
}

void Plane01Bullet::Fly(float dt) {
  if (follow && target) {
    const Vec3 to = target->position() - transform()->position();
    if (math::SqrMagnitude(to) > 1e-8f) transform()->setRotation(math::LookRotation(to));
  }
  Projectile::Fly(dt);
}

void Plane01Bullet::OnTriggerEnter(Collider& other) {
  // Further contacts after the burst find the shell inactive and do not burst it again.
  if (!gameObject()->activeInHierarchy()) return;
  GameObject* g = other.gameObject();
  if (!(g->CompareTag("Block") || g->CompareTag("HitMetal") || g->CompareTag("HitConcrete") ||
        g->CompareTag("EnemyPath") || g->CompareTag("CanPlaceOn")))
    return;
  const Vec3 here = transform()->position();
  const Vec3 burst = projectile::HitPoint(here);
  projectile::ForEachEnemyInBlast(here, damageRadius, [&](EnemyUnit& e, int band) {
    // The band divides the damage: with 60, band 1 takes 60, band 2 takes 30 and band 3 takes 20.
    e.TakeDamage(damage / static_cast<float>(band), force, burst, unitTag.get(), unitTag.armorPenetration(), true);
  });
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("Plane01Explosion", burst, Quat(1, 0, 0, 0));
  gameObject()->SetActive(false);
}
