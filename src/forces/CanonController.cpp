/*
 * Runs a placed cannon from target choice to spawned shell. Update latches upgrades and steps the
 * shared gunner frame, where a due shot only raises the trigger child's flag. The child's clip
 * then starts the Fire routine, which sets "Placed" and, after a wait, startFiring;
 * InstantiadBullet does nothing before that. The round is spent when the shell is spawned, not
 * when the shot falls due.
 */
#include "forces/CanonController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "forces/CanonBullet.h"
#include "forces/CanonTrigger.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanonController);

void CanonController::Reflect(TypeBuilder<CanonController>& t) {
  t.field("bulletProjector", &CanonController::bulletProjector);
  t.field("magazineCapacity", &CanonController::magazineCapacity);
  t.field("relaodingDelay", &CanonController::relaodingDelay);
  t.field("waitAnimationToShoot", &CanonController::waitAnimationToShoot);
  t.field("shooting", &CanonController::shooting);
  t.field("blockLayerMask", &CanonController::blockLayerMask);
  t.method("InstantiadBullet", &CanonController::InstantiadBullet);
}

void CanonController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void CanonController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  myTarget = nullptr;
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  // Starts the timer 0.2 s short of a shot. Update advances it only once the unit is placed, so
  // the first shot falls due about 0.2 s after that, if a target is in sight by then.
  if (unit) fireElapsedTime = unit->fireRate - 0.2f;
  objectPooler = ObjectPooler::Instance;
  canonTrigger = GetComponentInChildren<CanonTrigger>();
  if (!canonTrigger)
    Log::Error("CanonController on '" + gameObject()->name + "': no CanonTrigger among its children; it never fires");
}

void CanonController::Update() {
  if (!unit || !unit->placed || unit->IsDead()) return;
  const float dt = Time::deltaTime();
  UpgradeKeys();
  // The trigger child fires the shot; its aim is its own.
  combat::PlacedPoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt,
                          {[this] {
                             // Stays up until CanonFire lowers it at the clip's event, or
                             // Reloading does on an empty magazine.
                             if (canonTrigger) canonTrigger->fire = true;
                           },
                           [this, dt] { Reloading(dt); }, [] {}});
}

void CanonController::UpgradeKeys() {
  UpgradesManager* um = upgradesManager.get();
  Unit& u = *unit;
  // True only in the frame a key is first found owned, so the one-time changes below do not repeat
  // although this runs every frame.
  auto latch = [&](const char* key, bool& flag) {
    if (!combat::Latch(um, key, flag)) return false;
    combat::ShowUpgradeEffect(um, u);
    return true;
  };
  latch("CanonI0", canonI0);
  latch("CanonI1", canonI1);
  if (latch("CanonI2", canonI2) && canonTrigger) canonTrigger->canonI2 = true;
  if (latch("CanonI3", canonI3)) {
    // The maximum grows first and the heal is a fifth of the new value: 100 becomes 120, then Heal
    // gets 24.
    u.maxHealth += static_cast<int>(u.maxHealth * 0.2f);
    u.Heal(static_cast<int>(u.maxHealth * 0.2f));
  }
  latch("CanonI4", canonI4);
}

void CanonController::Reloading(float dt) {
  if (canonTrigger) canonTrigger->fire = false;
  SetBool("Placed", false);
  // The time counts only in frames that find the magazine empty and the target in sight; Fire sets
  // it back to 0.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

void CanonController::TriggerStaff() {
  if (canonTrigger) canonTrigger->fire = true;
}

Routine CanonController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Placed", true);
  reloadingElapsedTime = 0;
  RaycastHit hit;
  // When the ray along the muzzle's facing meets something in blockLayerMask, the unit's
  // GetEnemy(1) becomes the target; without one the old target stays.
  if (unit && Physics::Raycast(bulletProjector->position(), bulletProjector->forward(), hit, Physics::kInfinity,
                               blockLayerMask))
    if (GameObject* second = unit->GetEnemy(1)) myTarget = second->transform();
  co_await WaitSeconds{waitAnimationToShoot};
  startFiring = true;
}

void CanonController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  bulletProjector->LookAt(myTarget->position() + Vec3(0, 2, 0));
  unit->SubMag(1);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!combat::Shoot<CanonBullet>(
          pool, ObjectPooler::Pooltype::UnitCanonBullet, "CanonBullet", *bulletProjector,
          [this](CanonBullet& b) {
            combat::LoadShot(b, *unit);
            // Scaled from mainRadius, which the shell stored in Awake, so a pooled shell fired
            // again stays at 12 * 1.2 = 14.4 instead of growing with each use.
            if (upgradesManager && upgradesManager->Owned("CanonI1")) b.damageRadius = b.mainRadius * 1.2f;
          },
          "CanonFireFX"))
    return;
  // Shoot has returned true, so `pool` is not null from here on.
  if (GameObject* wave = pool->SpawnFromPool("CanonShakeWave", transform()->position(), Quat(1, 0, 0, 0)))
    wave->transform()->setEulerAngles(Vec3(-90, 0, 0));
  combat::PlayShotSound(pool, transform()->position(), shooting);
}
