#include "enemies/EnemyM1Bullet.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyM1Bullet);

void EnemyM1Bullet::Reflect(TypeBuilder<EnemyM1Bullet>& t) {
  t.field("force", &EnemyM1Bullet::force);
  t.field("waitAfterDie", &EnemyM1Bullet::waitAfterDie);
}

void EnemyM1Bullet::OnObjectSpawn() {
  if (!lifetimeKnown) {
    waitTemp = waitAfterDie;
    lifetimeKnown = true;
  }
  waitAfterDie = waitTemp;
}

void EnemyM1Bullet::Start() {
  if (!lifetimeKnown) {
    waitTemp = waitAfterDie;
    lifetimeKnown = true;
  }
  objectPooler = ObjectPooler::Instance;
}

void EnemyM1Bullet::FixedUpdate() {
  const float dt = Time::deltaTime();
  waitAfterDie -= dt;
  if (waitAfterDie <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  Transform* t = transform();
  t->setPosition(t->position() + t->forward() * static_cast<float>(speed) * dt);
  if (target) t->LookAt(target->transform()->position());
}

void EnemyM1Bullet::OnTriggerEnter(Collider& other) {
  GameObject* hit = other.gameObject();
  if (hit->tag == "Unit") {
    Unit* unit = other.GetComponentInParent<Unit>();
    if (!unit) return;
    const Vec3 pos = transform()->position();
    const Vec3 hitPoint = pos + Vec3(Random::Range(-5, 5), Random::Range(-5, 5), Random::Range(-5, 5));
    EnemyUnit* shooter = soldierTag.get();
    const int penetration = shooter ? shooter->armorPenetration : 0;
    const Vec3 firePos = (shooter ? shooter->transform()->position() : pos) + Vec3(0, 2, 0);
    unit->TakeDamage(damage, force, hitPoint, "Bullet", penetration, firePos);
    if (!objectPooler) objectPooler = ObjectPooler::Instance;
    GameObject* effect = nullptr;
    const UnitWeapon kind = unit->unitWeapon;
    if (kind == UnitWeapon::M3HalfTrack || kind == UnitWeapon::Tank || kind == UnitWeapon::Shield) {
      if (objectPooler) effect = objectPooler->SpawnFromPool("Hitmetal", pos, Quat(1, 0, 0, 0));
      Log::Error("OMG");
    } else if (objectPooler) {
      effect = objectPooler->SpawnFromPool("Blood", unit->transform()->position(), Quat(1, 0, 0, 0));
    }
    if (effect) effect->transform()->LookAt(pos);
    gameObject()->SetActive(false);
  } else if (hit->tag == "Core") {
    // The bullet flies on through the base.
    if (Core* core = other.GetComponentInParent<Core>())
      StartRoutine(core->CoreDamage(static_cast<int>(damage)), "CoreDamage");
  }
}
