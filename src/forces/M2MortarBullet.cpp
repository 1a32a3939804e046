/*
 * Flies and bursts a shell that either side may have fired. The ground it enters, not the firer,
 * decides who is hurt: OnTriggerEnter sorts out the ground, and Burst applies the damage, plays
 * the effects and deactivates the shell. OnRespawn stills the body for the next flight, after
 * which the shooter pushes it and sets its tag.
 */
#include "forces/M2MortarBullet.h"

#include <cmath>

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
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

void M2MortarBullet::OnRespawn() {
  if (!myRigidbody) myRigidbody = GetComponent<Rigidbody>();
  if (myRigidbody) {
    myRigidbody->setVelocity(Vec3(0));
    myRigidbody->setAngularVelocity(Vec3(0));
  }
}

void M2MortarBullet::SetUnitTag(Unit* value) {
  unitTag = value;
  // The typed null takes the same assignment as a real firer would.
  soldierTag = static_cast<EnemyUnit*>(nullptr);
}

void M2MortarBullet::SetSoldierTag(EnemyUnit* value) {
  soldierTag = value;
  unitTag = static_cast<Unit*>(nullptr);
}

float M2MortarBullet::Pitch(const Vec3& v) {
  // The horizontal part is a root and never negative, so the angle stays within -90 to 90: a
  // velocity of (3, 5, 4) has 5 across and 5 up, giving 45 degrees.
  return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * 57.29578f;
}

// The body carries the shell; it only turns its nose along the flight.
void M2MortarBullet::Fly(float) {
  if (!myRigidbody) return;
  const Vec3 v = myRigidbody->velocity();
  // A shell almost at rest has no usable direction, so it keeps its last pose.
  if (math::SqrMagnitude(v) < 1e-8f) return;
  const Vec3 e = transform()->eulerAngles();
  // Turning about negative x makes a positive pitch lift the nose. Only x is taken from the
  // result; heading and roll stay.
  const Vec3 pitched = math::ToEuler(math::AngleAxis(Pitch(v), Vec3(-1, 0, 0)));
  transform()->setEulerAngles(Vec3(pitched.x, e.y, e.z));
}

void M2MortarBullet::OnTriggerEnter(Collider& other) {
  // Burst deactivates the shell, so a second ground trigger in the same step ends here instead of
  // bursting again.
  if (!gameObject()->activeInHierarchy()) return;
  GameObject* g = other.gameObject();
  if (g->CompareTag("EnemyPath")) Burst(true);
  else if (g->CompareTag("CanPlaceOn")) Burst(OnRoad());
}

// Roads lie on the ground with their colliders reaching as deep, so a falling
// shell can enter both in one step, in either order: it has landed on the road.
bool M2MortarBullet::OnRoad() const {
  for (Collider* c : Physics::OverlapSphere(transform()->position(), 0.05f))
    if (c->gameObject()->CompareTag("EnemyPath")) return true;
  return false;
}

void M2MortarBullet::Burst(bool onEnemyGround) {
  const Vec3 here = transform()->position();
  if (onEnemyGround) {
    UpgradesManager* um = upgradesManager.get();
    // Ownership is read at the burst, so an upgrade gained during the flight counts.
    const bool stun = um && um->Owned("M2MortarI3");
    projectile::ForEachEnemyInBlast(
        here, radious,
        [&](EnemyUnit& e, int band) {
          // Whole-number division: 100 damage gives 100, 50 and 33 in bands 1, 2 and 3.
          e.TakeDamage(static_cast<float>(damage / band), force, here, unitTag.get(), unitTag.armorPenetration(), true);
          if (stun) e.Stun(1);
          if (slowing > 0) {
            e.SlowEffect(slowing);
            if (ItemManager* im = itemManager ? itemManager.get() : ItemManager::Instance) im->CounterAddToAch(21);
          }
        },
        3.5f, 2.5f);
  } else {
    EnemyUnit* firer = soldierTag.get();
    // With a firer the shot's origin is 2 units above its position; without one, as for a player's
    // shell, it is the burst point.
    const Vec3 firePos = (firer ? firer->transform()->position() : here) + Vec3(0, firer ? 2.f : 0.f, 0);
    projectile::ForEachUnitInBlast(
        here, radious,
        [&](Unit& u, int band) {
          // Units are pushed five times as hard as enemies are.
          u.TakeDamage(static_cast<float>(damage / band), force * 5, here, "Explosion", soldierTag.armorPenetration(),
                       firePos);
        },
        3.5f, 2.5f);
  }
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("BombExplosion", here + Vec3(0, 6, 0), Quat(1, 0, 0, 0));
  combat::PlayBlastCopy(audioSourcePrefab.get(), here, explosionsAudio);
  if (myRigidbody) myRigidbody->setVelocity(Vec3(0));
  gameObject()->SetActive(false);
}
