/*
 * Deals a sniper round's damage on contact. Start looks up the commander if none is set, and
 * OnTriggerEnter ignores whatever is not an enemy, then damages it, shows the hit and, for an
 * ordinary round, reports to the commander and switches the bullet off.
 */
#include "forces/SniperBullet.h"

#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SniperBullet);

void SniperBullet::Reflect(TypeBuilder<SniperBullet>& t) {
  t.field("special", &SniperBullet::special);
  Projectile::Reflect(t);
}

void SniperBullet::Start() {
  Projectile::Start();
  if (!commanderController) commanderController = FindObjectOfType<NewCommanderController>();
}

void SniperBullet::OnTriggerEnter(Collider& other) {
  EnemyUnit* e = projectile::EnemyStruck(other);
  if (!e) return;
  const Vec3 here = transform()->position();
  e->TakeDamage(static_cast<float>(damage), force, projectile::HitPoint(here), unitTag.get(),
                unitTag.armorPenetration(), true);
  combat::HitEffect(Pool(), *e, *other.gameObject(), here, false);
  // Leaving here keeps a special round active, so it flies on to hit further enemies.
  if (special) return;
  // Every sniper hit counts for the commander, the sniper units' too.
  if (commanderController) commanderController->SniperKill();
  gameObject()->SetActive(false);
}
