/*
 * Turns contact with an enemy into damage, a hit effect and perhaps slowing, then ends the flight
 * or lets the bullet go on. Contacts with anything else are ignored.
 */
#include "forces/MGBullet.h"

#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MGBullet);

void MGBullet::Reflect(TypeBuilder<MGBullet>& t) {
  t.field("slowing", &MGBullet::slowing);
  Projectile::Reflect(t);
}

void MGBullet::Start() {
  Projectile::Start();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
}

void MGBullet::OnTriggerEnter(Collider& other) {
  EnemyUnit* e = projectile::EnemyStruck(other);
  if (!e) return;
  const Vec3 here = transform()->position();
  e->TakeDamage(static_cast<float>(damage), force, projectile::HitPoint(here), unitTag.get(),
                unitTag.armorPenetration(), true);
  combat::HitEffect(Pool(), *e, *other.gameObject(), here, true);
  UpgradesManager* um = upgradesManager.get();
  if (um && um->Owned("MGI1")) {
    // With "MGI1" the first hit brings the count to 1 and the bullet flies on; the second brings
    // it to 2 and switches it off.
    if (++bulletThrough >= 2) gameObject()->SetActive(false);
  } else {
    gameObject()->SetActive(false);
  }
  if (um && um->Owned("MGI2")) e->SlowEffect(slowing);
}
