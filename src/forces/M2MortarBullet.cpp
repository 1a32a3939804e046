#include "forces/M2MortarBullet.h"

#include <cmath>

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M2MortarBullet);

void M2MortarBullet::Reflect(TypeBuilder<M2MortarBullet>& t) {
  t.field("damage", &M2MortarBullet::damage);
  t.field("radious", &M2MortarBullet::radious);
  t.field("slowing", &M2MortarBullet::slowing);
  t.field("explosionsAudio", &M2MortarBullet::explosionsAudio);
  t.field("audioSourcePrefab", &M2MortarBullet::audioSourcePrefab);
  t.field("myRigidbody", &M2MortarBullet::myRigidbody);
  Projectile::Reflect(t);
}

void M2MortarBullet::Start() {
  Projectile::Start();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  itemManager = ItemManager::Instance;
  if (!myRigidbody) myRigidbody = GetComponent<Rigidbody>();
}

void M2MortarBullet::SetUnitTag(Unit* value) {
  unitTag = value;
  soldierTag = nullptr;
}

void M2MortarBullet::SetSoldierTag(EnemyUnit* value) {
  soldierTag = value;
  unitTag = nullptr;
}

// A shell that timed out in flight would carry its speed into the next push.
void M2MortarBullet::OnRespawn() {
  if (myRigidbody) myRigidbody->setVelocity(Vec3(0));
}

// The body carries the shell; it only pitches its nose with the flight, by
// the climb against the horizontal speed, and keeps its heading.
void M2MortarBullet::Fly(float) {
  if (!myRigidbody) return;
  const Vec3 v = myRigidbody->velocity();
  const float theta = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * 57.29578f;
  Transform* t = transform();
  const Vec3 noted = t->eulerAngles();
  t->setRotation(math::AngleAxis(theta, Vec3(-1, 0, 0)));
  t->setEulerAngles(Vec3(t->eulerAngles().x, noted.y, noted.z));
}

void M2MortarBullet::OnTriggerEnter(Collider& other) {
  GameObject* ground = other.gameObject();
  const Vec3 here = transform()->position();
  if (ground->CompareTag("EnemyPath")) {
    const bool stuns = upgradesManager && upgradesManager->Owned("M2MortarI3");
    projectile::ForEachEnemyInBlast(
        here, radious,
        [&](EnemyUnit& e, int band) {
          e.TakeDamage(static_cast<float>(damage / band), force, here, unitTag.get(), unitTag.armorPenetration(), true);
          if (stuns) e.Stun(1);
          if (slowing > 0) {
            e.SlowEffect(slowing);
            if (itemManager) itemManager->CounterAddToAch(21);
          }
        },
        3.5f, 2.5f);
  } else if (ground->CompareTag("CanPlaceOn")) {
    EnemyUnit* shooter = soldierTag.get();
    const Vec3 firePos = shooter ? shooter->transform()->position() + Vec3(0, 2, 0) : here;
    projectile::ForEachUnitInBlast(
        here, radious,
        [&](Unit& u, int band) {
          u.TakeDamage(static_cast<float>(damage / band), force * 5, here, "Explosion", soldierTag.armorPenetration(),
                       firePos);
        },
        3.5f, 2.5f);
  } else {
    return;
  }
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("BombExplosion", here + Vec3(0, 6, 0), Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), here, explosionsAudio);
  if (myRigidbody) myRigidbody->setVelocity(Vec3(0));
  gameObject()->SetActive(false);
}
