/*
 * Moves the rifle bullet and settles what it touches. Fly steers it when a target is set, and
 * OnTriggerEnter either hurts a unit and ends the bullet, or starts damage on the base and lets it
 * go on.
 */
#include "enemies/EnemyM1Bullet.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyM1Bullet);

void EnemyM1Bullet::Reflect(TypeBuilder<EnemyM1Bullet>& t) { Projectile::Reflect(t); }

void EnemyM1Bullet::Fly(float dt) {
  Projectile::Fly(dt);
  // The turn follows the move, so it sets the direction of the next step.
  if (target) transform()->LookAt(target->transform()->position());
}

void EnemyM1Bullet::OnTriggerEnter(Collider& other) {
  if (Unit* unit = projectile::UnitStruck(other)) {
    const Vec3 pos = transform()->position();
    const Vec3 hitPoint = projectile::HitPoint(pos);
    EnemyUnit* shooter = soldierTag.get();
    // The shooter may be gone by the time of the hit; the bullet's own position then stands in as
    // the origin of the shot. Either point is raised by 2.
    const Vec3 firePos = (shooter ? shooter->transform()->position() : pos) + Vec3(0, 2, 0);
    unit->TakeDamage(damage, force, hitPoint, "Bullet", soldierTag.armorPenetration(), firePos);
    GameObject* effect = nullptr;
    ObjectPooler* pool = Pool();
    const UnitWeapon kind = unit->unitWeapon;
    if (kind == UnitWeapon::M3HalfTrack || kind == UnitWeapon::Tank || kind == UnitWeapon::Shield) {
      if (pool) effect = pool->SpawnFromPool("Hitmetal", pos, Quat(1, 0, 0, 0));
      Log::Error("OMG");
    } else if (pool) {
      // Blood starts at the unit's position and is turned towards the bullet below, while the
      // metal effect starts at the bullet.
      effect = pool->SpawnFromPool("Blood", unit->transform()->position(), Quat(1, 0, 0, 0));
    }
    if (effect) effect->transform()->LookAt(pos);
    gameObject()->SetActive(false);
  } else if (other.gameObject()->CompareTag("Core")) {
    // The bullet flies on through the base.
    if (Core* core = other.GetComponentInParent<Core>())
      StartRoutine(core->CoreDamage(static_cast<int>(damage)), "CoreDamage");
  }
}
