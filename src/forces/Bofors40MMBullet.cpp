#include "forces/Bofors40MMBullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Bofors40MMBullet);

void Bofors40MMBullet::Reflect(TypeBuilder<Bofors40MMBullet>& t) {
  t.field("damage", &Bofors40MMBullet::damage);
  t.field("slowing", &Bofors40MMBullet::slowing);
  t.field("force", &Bofors40MMBullet::force);
  t.field("waitAfterDie", &Bofors40MMBullet::waitAfterDie);
}

void Bofors40MMBullet::Start() {
  waitTemp = waitAfterDie;
  oldDamage = damage;
  objectPooler = ObjectPooler::Instance;
}

void Bofors40MMBullet::OnObjectSpawn() {
  if (waitTemp == 0) waitTemp = waitAfterDie;
  canFollow = false;
  gameObject()->SetActive(true);
  waitAfterDie = waitTemp;
  damage = oldDamage;
}

void Bofors40MMBullet::SetUnitTag(Unit* value) {
  unitTag = value;
  armorPenetration = value ? value->armorPenetration : 0;
}

void Bofors40MMBullet::FixedUpdate() {
  const float dt = Time::deltaTime();
  waitAfterDie -= dt;
  if (waitAfterDie <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  if (canFollow && target) {
    transform()->LookAt(target->position());
    // Close enough without touching: the shell is spent.
    if (math::SqrMagnitude(target->position() - transform()->position()) < 15) {
      gameObject()->SetActive(false);
      return;
    }
  }
  transform()->setPosition(transform()->position() + transform()->forward() * (dt * speed));
}

void Bofors40MMBullet::OnTriggerEnter(Collider& other) {
  GameObject* g = other.gameObject();
  if (!g->CompareTag("EnemyUnit")) return;
  speed = 0;
  const Vec3 p = transform()->position();
  const Vec3 j = p + Vec3(Random::Range(-5, 5), Random::Range(-5, 5), Random::Range(-5, 5));
  EnemyUnit* touched = g->GetComponent<EnemyUnit>();
  const bool air = touched && (touched->enemyType == EnemyType::Plane || touched->enemyType == EnemyType::JU87);
  if (air) {
    touched->TakeDamage(static_cast<float>(damage), force, j, unitTag.get(), armorPenetration, true);
  } else {
    combat::ForEachEnemyCollider(p, damageRadius, [&](EnemyUnit& e, GameObject& eg) {
      const int band = combat::SplashBand(math::Distance(p, eg.transform()->position()), damageRadius);
      if (band) e.TakeDamage(static_cast<float>(damage / band), force, j, unitTag.get(), armorPenetration, true);
    });
  }
  if (ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance)
    if (GameObject* fx = pool->SpawnFromPool(air ? "Bofors40mmPlane" : "Bofors40mmEx01", other.transform()->position(),
                                             Quat(1, 0, 0, 0)))
      fx->transform()->LookAt(p);
  gameObject()->SetActive(false);
}
