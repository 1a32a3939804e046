/*
 * Stateless helpers: the flags, pair count and marker live in the calling controller and are
 * changed through references. Shells, flashes, sound and the crash burst come from the object
 * pool, while the marker is instantiated once and then moved.
 */
#include "forces/PlaneAttack.h"

#include "battle/ObjectPooler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "forces/Plane01Bullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

namespace plane {

void LatchOne(UpgradesManager* um, Unit& unit, bool& SpitfireI1, bool& SpitfireI3, float& timeToFire) {
  if (!um) return;
  // With both keys newly owned, SpitfireI1 latches on this call and SpitfireI3 on the next.
  if (!SpitfireI1 && um->Owned("SpitfireI1")) {
    SpitfireI1 = true;
    // The cast drops the fraction: a maximum of 150 gains 37, not 37.5.
    const int more = static_cast<int>(unit.maxHealth * 0.25f);
    unit.maxHealth += more;
    unit.Heal(more);
  } else if (!SpitfireI3 && um->Owned("SpitfireI3")) {
    SpitfireI3 = true;
    // A wait of 4 seconds becomes 2; the latch keeps it from being halved again.
    timeToFire = timeToFire + timeToFire * -0.5f;
  }
}

void FirePair(Transform* muzzle1, Transform* muzzle2, Unit& unit, UpgradesManager* um,
              const std::vector<std::string>& shooting, int& firedBullet) {
  ObjectPooler* pool = ObjectPooler::Instance;
  if (!pool) return;
  const bool wider = um && um->Owned("SpitfireI0");
  for (Transform* m : {muzzle1, muzzle2}) {
    if (!m) continue;
    if (auto* b = pool->SpawnAs<Plane01Bullet>(ObjectPooler::Pooltype::UnitPlane01Bullet, "UnitPlane01Bullet",
                                               m->position(), m->rotation())) {
      // Respawning has set damageRadius to staticDamageRad, so 8 becomes 12 and reused shells do
      // not keep growing.
      if (wider) b->damageRadius += b->staticDamageRad * 0.5f;
      b->SetSpeed(unit.bulletSpeed);
      b->damage = static_cast<float>(unit.damage);
      b->SetUnitTag(&unit);
    }
    pool->SpawnFromPool("MuzzleFlash", m->position(), m->rotation());
  }
  if (!shooting.empty())
    if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", unit.transform()->position(), Quat(1, 0, 0, 0))) {
      s->clip = shooting[0];
      s->Play();
    }
  // The pair counts even if a muzzle is missing or the pool gave no shell, so the attack still
  // reaches its end.
  firedBullet += 1;
}

void UpdateMarker(GameObject* attackUI, Transform* canvas3D, Ref<GameObject>& current, Transform* target) {
  // The marker is made on one call and first placed over the target on the next.
  if (!current) {
    if (!attackUI) return;
    current = Instantiate(attackUI);
    if (canvas3D) current->transform()->SetParent(canvas3D, true);
  } else if (target) {
    current->transform()->setPosition(target->position() + Vec3(0, 0.5f, 0));
  }
}

bool CrashesOn(Collider& other) {
  GameObject* g = other.gameObject();
  return g->CompareTag("EnemyPath") || g->CompareTag("CanPlaceOn") || g->CompareTag("Block") ||
         g->CompareTag("HitMetal") || g->CompareTag("HitConcrete");
}

void Crash(GameObject& plane) {
  if (ObjectPooler* pool = ObjectPooler::Instance)
    pool->SpawnFromPool("BazookaExplosion", plane.transform()->position(), Quat(1, 0, 0, 0));
  // The burst is spawned first because it needs the plane's position.
  Destroy(&plane);
}

}  // namespace plane
