#include "forces/M1Bullet.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M1Bullet);

void M1Bullet::Reflect(TypeBuilder<M1Bullet>& t) {
  t.field("damage", &M1Bullet::damage);
  t.field("slowing", &M1Bullet::slowing);
  t.field("force", &M1Bullet::force);
  t.field("waitAfterDie", &M1Bullet::waitAfterDie);
}

void M1Bullet::Start() { objectPooler = ObjectPooler::Instance; }

void M1Bullet::OnObjectSpawn() {
  if (waitTemp == 0) waitTemp = waitAfterDie;
  waitAfterDie = waitTemp;
  gameObject()->SetActive(true);
}

void M1Bullet::SetUnitTag(Unit* value) {
  unitTag = value;
  fired = value != nullptr;
  armorPenetration = value ? value->armorPenetration : 0;
}

void M1Bullet::FixedUpdate() {
  const float dt = Time::deltaTime();
  waitAfterDie -= dt;
  if (waitAfterDie <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  transform()->setPosition(transform()->position() + transform()->forward() * (speed * dt));
}

void M1Bullet::OnTriggerEnter(Collider& other) {
  GameObject* g = other.gameObject();
  if (!fired || !g->CompareTag("EnemyUnit")) return;
  EnemyUnit* e = g->GetComponent<EnemyUnit>();
  if (!e) return;
  const Vec3 here = transform()->position();
  const Vec3 hit = here + Vec3(Random::Range(-5, 5), Random::Range(-5, 5), Random::Range(-5, 5));
  e->TakeDamage(static_cast<float>(damage), force, hit, unitTag.get(), armorPenetration, true);
  const char* fx = "Blood";
  Vec3 at = g->transform()->position();
  switch (e->enemyType) {
    case EnemyType::Mg:
    case EnemyType::Motorcycle:
    case EnemyType::Tank:
    case EnemyType::HT_VE:
    case EnemyType::BigTank:
      fx = "Hitmetal";
      at = here;
      break;
    case EnemyType::Car:
    case EnemyType::CarBayonet:
      fx = "Bofors40mmEx01";
      break;
    default:
      break;
  }
  if (ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance)
    if (GameObject* effect = pool->SpawnFromPool(fx, at, Quat(1, 0, 0, 0))) effect->transform()->LookAt(here);
  gameObject()->SetActive(false);
}
