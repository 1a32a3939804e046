#include "forces/Grenade.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Grenade);

void Grenade::Reflect(TypeBuilder<Grenade>& t) {
  t.field("damage", &Grenade::damage);
  t.field("force", &Grenade::force);
  t.field("radious", &Grenade::radious);
  t.field("waitAfterDie", &Grenade::waitAfterDie);
}

void Grenade::Start() { objectPooler = ObjectPooler::Instance; }

void Grenade::OnObjectSpawn() {
  if (waitTemp == 0) waitTemp = waitAfterDie;
  waitAfterDie = waitTemp;
  gameObject()->SetActive(true);
}

// Ground other than the enemy path only stops it: it lies there until its
// pool entry is used again.
void Grenade::OnCollisionEnter(const Collision& collision) {
  GameObject* g = collision.gameObject();
  if (g && g->CompareTag("EnemyPath")) Explode();
}

// No attacker is named, so its kills count for no unit kind.
void Grenade::Explode() {
  const Vec3 here = transform()->position();
  projectile::ForEachEnemyInBlast(here, radious, [&](EnemyUnit& e, int band) {
    e.TakeDamage(damage / band, static_cast<float>(force), here, nullptr, unitTag.armorPenetration(), true);
  });
  if (ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance)
    pool->SpawnFromPool("GrenadeExplosion", here, Quat(1, 0, 0, 0));
  gameObject()->SetActive(false);
}
