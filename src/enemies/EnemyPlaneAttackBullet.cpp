/*
 * Sets off the plane's shot on the first listed tag it touches: it hurts the units within
 * damageRadius, shows and sounds the explosion, and switches itself off. Colliders with other tags
 * are passed through.
 */
#include "enemies/EnemyPlaneAttackBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyPlaneAttackBullet);

void EnemyPlaneAttackBullet::Reflect(TypeBuilder<EnemyPlaneAttackBullet>& t) {
  t.field("damageRadius", &EnemyPlaneAttackBullet::damageRadius);
  t.field("shooting", &EnemyPlaneAttackBullet::shooting);
  t.field("audioSourcePrefab", &EnemyPlaneAttackBullet::audioSourcePrefab);
  Projectile::Reflect(t);
}

void EnemyPlaneAttackBullet::OnTriggerEnter(Collider& other) {
  // One physics step can report several contacts. After the first has switched the bullet off, the
  // rest must not explode it again.
  if (!gameObject()->activeInHierarchy()) return;
  const std::string& tag = other.gameObject()->tag;
  if (tag != "Unit" && tag != "Block" && tag != "HitMetal" && tag != "HitConcrete" && tag != "CanPlaceOn") return;
  const Vec3 here = transform()->position();
  const Vec3 hitPoint = projectile::HitPoint(here);
  EnemyUnit* shooter = soldierTag.get();
  // If the shooter is gone, the shot counts as coming from the bullet's own position, raised by 2
  // as well.
  const Vec3 firePos = (shooter ? shooter->transform()->position() : here) + Vec3(0, 2, 0);
  // Placed or not: a unit still in the hand is hurt as well.
  projectile::ForEachUnitInBlast(here, damageRadius, [&](Unit& u, int band) {
    // The band divides the damage: with 100, a unit in band 1 takes 100 and one in band 2 takes
    // 50.
    u.TakeDamage(damage / static_cast<float>(band), force, hitPoint, "Explosion", soldierTag.armorPenetration(),
                 firePos);
  });
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("Plane01Explosion", hitPoint, Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), here, shooting);
  gameObject()->SetActive(false);
}
