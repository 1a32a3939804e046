/*
 * Turns a shell's contact into one banded blast. OnTriggerEnter decides by the struck object's tag
 * whether the contact counts; the burst then gathers the enemies around it, turns each distance
 * into damage through BurstDistance and BandDamage, and applies damage and slowing. Effect and
 * sound follow, and the shell's object is switched off last, which keeps a later contact from
 * bursting it again.
 */
#include "forces/CanonBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanonBullet);

void CanonBullet::Reflect(TypeBuilder<CanonBullet>& t) {
  t.field("slowing", &CanonBullet::slowing);
  t.field("damageRadius", &CanonBullet::damageRadius);
  t.field("daubleRad", &CanonBullet::daubleRad);
  t.field("explosionsAudio", &CanonBullet::explosionsAudio);
  t.field("audioSourcePrefab", &CanonBullet::audioSourcePrefab);
  t.field("follow", &CanonBullet::follow);
  Projectile::Reflect(t);
}

// With radius 12 and damage 90, distances below 4, 6 and 12 give 90, 45 and 30; with daubleRad the
// limits are about 2.67, 4 and 12 and give 60, 30 and 20.
float CanonBullet::BandDamage(float damage, float d, float radius, bool daubleRad) {
  const float m = daubleRad ? 1.5f : 1.f;
  if (d < radius / (3 * m)) return damage / m;
  if (d < radius / (2 * m)) return damage / (2 * m);
  if (d < radius) return damage / (3 * m);
  return 0;
}

float CanonBullet::BurstDistance(const Vec3& burst, const Vec3& at, bool aircraft) {
  return aircraft ? math::Distance(burst - Vec3(0, 14, 0), at) / 2.5f : math::Distance(burst, at);
}

void CanonBullet::OnTriggerEnter(Collider& other) {
  if (!gameObject()->activeInHierarchy()) return;
  GameObject* g = other.gameObject();
  bool burst = false;
  if (g->CompareTag("EnemyUnit")) burst = projectile::EnemyStruck(other) != nullptr;
  else if (g->CompareTag("Block") || g->CompareTag("HitMetal") || g->CompareTag("HitConcrete")) burst = true;
  else if (g->CompareTag("EnemyPath")) burst = !follow;
  if (burst) ExplodeAndDDamage();
}

void CanonBullet::ExplodeAndDDamage() {
  const Vec3 p = transform()->position();
  const Vec3 j = projectile::HitPoint(p);
  combat::ForEachEnemyCollider(p, damageRadius, [&](EnemyUnit& e, GameObject& g) {
    const bool air = e.enemyType == EnemyType::Plane || e.enemyType == EnemyType::JU87;
    const float value = BandDamage(damage, BurstDistance(p, g.transform()->position(), air), damageRadius, daubleRad);
    // A collider can reach into the query sphere while its object's position lies at or beyond the
    // radius; the band is then 0 and the enemy is neither hurt nor slowed.
    if (value <= 0) return;
    e.TakeDamage(value, force, j, unitTag.get(), unitTag.armorPenetration(), true);
    e.SlowEffect(slowing);
  });
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("BazookaExplosion", j, Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), p, explosionsAudio);
  gameObject()->SetActive(false);
}
