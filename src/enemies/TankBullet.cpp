/*
 * Turns a touch on a player's unit into an area blast: ForEachUnitInHeavyBlast picks the victims
 * and OnTriggerEnter supplies the damage, then the explosion, the sound and the switch-off. The
 * flight itself is left to Projectile.
 */
#include "enemies/TankBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TankBullet);

void TankBullet::Reflect(TypeBuilder<TankBullet>& t) {
  t.field("damageRadius", &TankBullet::damageRadius);
  t.field("shooting", &TankBullet::shooting);
  t.field("audioSourcePrefab", &TankBullet::audioSourcePrefab);
  Projectile::Reflect(t);
}

void TankBullet::Fly(float dt) {
  if (follow && target) transform()->LookAt(target->position());
  Projectile::Fly(dt);
}

void TankBullet::OnTriggerEnter(Collider& other) {
  if (!other.gameObject()->CompareTag("Unit")) return;
  const Vec3 here = transform()->position();
  const Vec3 hitPoint = projectile::HitPoint(here);
  EnemyUnit* shooter = soldierTag.get();
  // Once the shooter is gone, the shell's own position stands in for it.
  const Vec3 firePos = (shooter ? shooter->transform()->position() : here) + Vec3(0, 2, 0);
  const projectile::HeavyBlast end = projectile::ForEachUnitInHeavyBlast(here, damageRadius, [&](Unit& u, int band) {
    // A band of 2 halves the damage: 90 becomes 45.
    u.TakeDamage(damage / static_cast<float>(band), force, hitPoint, "Explosion", soldierTag.armorPenetration(),
                 firePos);
  });
  const bool dodged = end == projectile::HeavyBlast::PlaneDodged;
  if (ObjectPooler* pool = Pool())
    pool->SpawnFromPool("TankExplosion", dodged ? hitPoint : hitPoint + Vec3(0, 2, 0), Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), here, shooting);
  // After a dodge the shell stays active and flies on.
  if (!dodged) gameObject()->SetActive(false);
}
