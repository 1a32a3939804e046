/*
 * Flies a pooled rocket and turns a contact or an arrival into a blast over the enemies in reach.
 * Awake saves the template's settings and OnRespawn restores them, so a shooter must apply its own
 * after each spawn. Fly and OnTriggerEnter both end in ExplodeAndDDamage, which grades the damage
 * through ZoneDamage and switches the rocket off.
 */
#include "forces/USBazBullet.h"

#include "battle/ObjectPooler.h"
#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(USBazBullet);

void USBazBullet::Reflect(TypeBuilder<USBazBullet>& t) {
  t.field("damage", &USBazBullet::damage);
  t.field("slowing", &USBazBullet::slowing);
  t.field("damageRadius", &USBazBullet::damageRadius);
  t.field("daubleRad", &USBazBullet::daubleRad);
  t.field("explosionsAudio", &USBazBullet::explosionsAudio);
  t.field("audioSourcePrefab", &USBazBullet::audioSourcePrefab);
  t.field("follow", &USBazBullet::follow);
  t.field("special", &USBazBullet::special);
  Projectile::Reflect(t);
}

void USBazBullet::Awake() {
  mainRadius = damageRadius;
  templateFollow = follow;
  templateDaubleRad = daubleRad;
  templateSlowing = slowing;
}

void USBazBullet::OnRespawn() {
  target = nullptr;
  homingOnTarget = false;
  damageRadius = mainRadius;
  explosionFX = "BazookaExplosion";
  follow = templateFollow;
  daubleRad = templateDaubleRad;
  slowing = templateSlowing;
}

void USBazBullet::SetTarget(EnemyUnit* value) {
  target = value;
  // The flag outlives the target: once the enemy object is gone the reference reads null, yet Fly
  // still knows it was homing and bursts rather than heading for `targetPos`.
  homingOnTarget = value != nullptr;
}

void USBazBullet::SetCommanderController() {
  if (commanderController) return;
  commanderController = FindObjectOfType<NewCommanderController>();
}

void USBazBullet::Fly(float dt) {
  if (follow) {
    const Vec3 here = transform()->position();
    if (target) homingOnTarget = true;
    if (homingOnTarget) {
      EnemyUnit* e = target.get();
      // Against a JU87 it bursts early, within about 22 units (the square root of 500); the aim
      // point case below uses 10.
      if (!e || e->dead ||
          (e->enemyType == EnemyType::JU87 && math::SqrMagnitude(here - e->transform()->position()) < 500)) {
        ExplodeAndDDamage();
        return;
      }
      const Vec3 to = e->transform()->position() - here;
      // On top of the target there is no direction to look along, so the old heading is kept.
      if (math::SqrMagnitude(to) > 1e-8f) transform()->setRotation(math::LookRotation(to));
    } else if (math::SqrMagnitude(here - targetPos) < 100) {
      ExplodeAndDDamage();
      return;
    }
  }
  Projectile::Fly(dt);
}

void USBazBullet::OnTriggerEnter(Collider& other) {
  // A burst deactivates the rocket; this drops further contacts, which would otherwise burst it a
  // second time.
  if (!gameObject()->activeInHierarchy()) return;
  GameObject* g = other.gameObject();
  bool burst = false;
  if (g->CompareTag("EnemyUnit")) {
    burst = projectile::EnemyStruck(other) != nullptr;
  } else if (g->CompareTag("Block") || g->CompareTag("HitMetal") || g->CompareTag("HitConcrete")) {
    burst = true;
  } else if (g->CompareTag("EnemyPath")) {
    burst = !follow;
  } else if (g->CompareTag("Unit")) {
    // Any tank, the player's own included.
    Unit* u = projectile::UnitStruck(other);
    burst = u && u->unitWeapon == UnitWeapon::Tank;
  }
  if (burst) ExplodeAndDDamage();
}

// With damage 90 and radius 12, a `div` of 1 gives 90 below 4, 45 below 6, 30 below 12 and 0
// beyond. A `div` of 1.5 moves the inner limits to 6 and 9, and 3 gives full damage over the whole
// radius. For a motorcycle distance is ignored and `div` lowers the damage instead: 30 at 3.
float USBazBullet::ZoneDamage(float damage, float d, float radius, float div, bool motorcycle) {
  if (motorcycle) return damage / div;
  if (d < radius / 3 * div) return damage;
  if (d < radius * 0.5f * div) return damage * 0.5f;
  if (d < radius) return damage / 3;
  return 0;
}

void USBazBullet::ExplodeAndDDamage() {
  const Vec3 here = transform()->position();
  const Vec3 h = projectile::HitPoint(here);
  div = special ? 3.f : daubleRad ? 1.5f : 1.f;
  NewCommanderController* commander = special ? nullptr : commanderController.get();
  combat::ForEachEnemyCollider(here, damageRadius, [&](EnemyUnit& e, GameObject& g) {
    const EnemyType kind = e.enemyType;
    const Vec3 at = g.transform()->position();
    const bool air = kind == EnemyType::Plane || kind == EnemyType::JU87;
    // Aircraft are measured from 14 below the burst and the result is shrunk, so a distance of 25
    // counts as 10.
    const float d = air ? math::Distance(here - Vec3(0, 14, 0), at) / 2.5f : math::Distance(here, at);
    const float value = ZoneDamage(damage, d, damageRadius, div, kind == EnemyType::Motorcycle);
    if (value > 0) {
      e.TakeDamage(value, force, h, unitTag.get(), unitTag.armorPenetration(), true);
      e.SlowEffect(slowing);
    }
    // Counts the enemy even when its zone gave no damage.
    if (commander) commander->BazookaKill();
  });
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool(explosionFX, h, Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), here, explosionsAudio);
  gameObject()->SetActive(false);
}
