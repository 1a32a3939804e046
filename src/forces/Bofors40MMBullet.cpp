/*
 * Flies a pooled shell and resolves its hit. The gun's controller sets target, canFollow and
 * damageRadius for each shot; Fly steers while canFollow holds, and OnTriggerEnter deals the
 * damage, spawns the effect and deactivates the shell. Start keeps the configured damage in
 * oldDamage, which OnRespawn puts back for the next flight.
 */
#include "forces/Bofors40MMBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Bofors40MMBullet);

void Bofors40MMBullet::Reflect(TypeBuilder<Bofors40MMBullet>& t) {
  t.field("damage", &Bofors40MMBullet::damage);
  t.field("slowing", &Bofors40MMBullet::slowing);
  Projectile::Reflect(t);
}

void Bofors40MMBullet::Start() {
  Projectile::Start();
  oldDamage = damage;
}

void Bofors40MMBullet::OnRespawn() {
  canFollow = false;
  damage = oldDamage;
}

void Bofors40MMBullet::Fly(float dt) {
  // The limit is a squared distance, so 15 means about 3.9 units; a shell that ends here deals no
  // damage.
  if (canFollow && target) {
    transform()->LookAt(target->position());
    // Close enough without touching: the shell is spent.
    if (math::SqrMagnitude(target->position() - transform()->position()) < 15) {
      gameObject()->SetActive(false);
      return;
    }
  }
  Projectile::Fly(dt);
}

void Bofors40MMBullet::OnTriggerEnter(Collider& other) {
  GameObject* g = other.gameObject();
  if (!g->CompareTag("EnemyUnit")) return;
  speed = 0;
  const Vec3 p = transform()->position();
  const Vec3 j = projectile::HitPoint(p);
  // A burst on a tagged object without an enemy still hurts those around it.
  EnemyUnit* touched = g->GetComponent<EnemyUnit>();
  const bool air = touched && (touched->enemyType == EnemyType::Plane || touched->enemyType == EnemyType::JU87);
  if (air) {
    touched->TakeDamage(static_cast<float>(damage), force, j, unitTag.get(), unitTag.armorPenetration(), true);
  } else {
    // The division is done in whole numbers before the cast: damage 50 in band 3 gives 16, not
    // 16.7.
    projectile::ForEachEnemyInBlast(p, damageRadius, [&](EnemyUnit& e, int band) {
      e.TakeDamage(static_cast<float>(damage / band), force, j, unitTag.get(), unitTag.armorPenetration(), true);
    });
  }
  if (ObjectPooler* pool = Pool())
    if (GameObject* fx = pool->SpawnFromPool(air ? "Bofors40mmPlane" : "Bofors40mmEx01", other.transform()->position(),
                                             Quat(1, 0, 0, 0)))
      fx->transform()->LookAt(p);
  gameObject()->SetActive(false);
}
