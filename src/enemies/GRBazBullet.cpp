/*
 * Steers the rocket in flight and turns its contact with a unit or scenery into a blast.
 * OnTriggerEnter filters contacts by tag, spreads the damage over nearby units, then spawns the
 * explosion and its sound.
 */
#include "enemies/GRBazBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GRBazBullet);

void GRBazBullet::Reflect(TypeBuilder<GRBazBullet>& t) {
  t.field("damageRadius", &GRBazBullet::damageRadius);
  t.field("shooting", &GRBazBullet::shooting);
  t.field("audioSourcePrefab", &GRBazBullet::audioSourcePrefab);
  Projectile::Reflect(t);
}

// A pooled rocket would otherwise keep the target of its last flight.
void GRBazBullet::OnRespawn() {
  follow = false;
  target = nullptr;
}

void GRBazBullet::Fly(float dt) {
  // Turns before the base class moves it, so each step already heads for the target's current
  // position.
  if (follow && target) transform()->LookAt(target->position());
  Projectile::Fly(dt);
}

void GRBazBullet::OnTriggerEnter(Collider& other) {
  GameObject* g = other.gameObject();
  if (!g->CompareTag("Unit") && !g->CompareTag("Block") && !g->CompareTag("HitMetal") && !g->CompareTag("HitConcrete"))
    return;
  const Vec3 here = transform()->position();
  const Vec3 hitPoint = projectile::HitPoint(here);
  EnemyUnit* shooter = soldierTag.get();
  const Vec3 firePos = (shooter ? shooter->transform()->position() : here) + Vec3(0, 2, 0);
  const projectile::HeavyBlast end = projectile::ForEachUnitInHeavyBlast(here, damageRadius, [&](Unit& u, int band) {
    // Damage is divided by the band number: 90 becomes 45 in band 2.
    u.TakeDamage(damage / static_cast<float>(band), force, hitPoint, "Explosion", soldierTag.armorPenetration(),
                 firePos);
  });
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("BazookaExplosion", hitPoint, Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), here, shooting);
  // After a dodge the rocket stays active and flies on.
  if (end != projectile::HeavyBlast::PlaneDodged) gameObject()->SetActive(false);
}
