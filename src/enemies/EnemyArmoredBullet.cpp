/*
 * Settles the bullet's hit: damages the player unit it struck, spawns a metal or blood effect and
 * switches the bullet off. A contact without a unit leaves it flying.
 */
#include "enemies/EnemyArmoredBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyArmoredBullet);

void EnemyArmoredBullet::Reflect(TypeBuilder<EnemyArmoredBullet>& t) { Projectile::Reflect(t); }

void EnemyArmoredBullet::OnTriggerEnter(Collider& other) {
  Unit* unit = projectile::UnitStruck(other);
  if (!unit) return;
  const Vec3 pos = transform()->position();
  EnemyUnit* shooter = soldierTag.get();
  // The shooter may be gone by now; the bullet's own position then stands in, and the penetration
  // below is asked of the tag instead of the shooter.
  const Vec3 firePos = (shooter ? shooter->transform()->position() : pos) + Vec3(0, 2, 0);
  unit->TakeDamage(damage, force, projectile::HitPoint(pos), "Bullet", soldierTag.armorPenetration(), firePos);
  const UnitWeapon kind = unit->unitWeapon;
  GameObject* effect = nullptr;
  if (ObjectPooler* pool = Pool()) {
    // These three kinds show metal at the bullet's position, the others blood at the unit's own.
    if (kind == UnitWeapon::M3HalfTrack || kind == UnitWeapon::Tank || kind == UnitWeapon::Shield)
      effect = pool->SpawnFromPool("Hitmetal", pos, Quat(1, 0, 0, 0));
    else
      effect = pool->SpawnFromPool("Blood", unit->transform()->position(), Quat(1, 0, 0, 0));
  }
  if (effect) effect->transform()->LookAt(pos);
  gameObject()->SetActive(false);
}
