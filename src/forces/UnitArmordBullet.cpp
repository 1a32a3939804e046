/*
 * Applies one hit to the enemy struck, with damage first and slowing after it, then shows an
 * effect chosen by enemy type and switches the bullet off for reuse.
 */
#include "forces/UnitArmordBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitArmordBullet);

void UnitArmordBullet::Reflect(TypeBuilder<UnitArmordBullet>& t) {
  t.field("damage", &UnitArmordBullet::damage);
  t.field("slowing", &UnitArmordBullet::slowing);
  Projectile::Reflect(t);
}

void UnitArmordBullet::OnTriggerEnter(Collider& other) {
  // A bullet that has hit is inactive, so a second trigger call in the same step ends here and
  // can't do damage twice.
  if (!gameObject()->activeInHierarchy()) return;
  EnemyUnit* e = projectile::EnemyStruck(other);
  if (!e) return;
  const Vec3 here = transform()->position();
  e->TakeDamage(static_cast<float>(damage), force, projectile::HitPoint(here), unitTag.get(),
                unitTag.armorPenetration(), true);
  e->SlowEffect(slowing);
  const char* fx = "Blood";
  Vec3 at = other.gameObject()->transform()->position();
  switch (e->enemyType) {
    case EnemyType::Motorcycle:
    case EnemyType::Tank:
    case EnemyType::HT_VE:
    case EnemyType::BigTank:
      fx = "Hitmetal";
      // On these armoured types the sparks appear where the bullet is; for the others the effect
      // sits at the struck object's own position.
      at = here;
      break;
    case EnemyType::Car:
    case EnemyType::CarBayonet:
      fx = "Bofors40mmEx01";
      break;
    default:
      break;
  }
  if (ObjectPooler* pool = Pool())
    if (GameObject* effect = pool->SpawnFromPool(fx, at, Quat(1, 0, 0, 0))) effect->transform()->LookAt(here);
  // Comes last because the effect above still needs the bullet's position.
  gameObject()->SetActive(false);
}
