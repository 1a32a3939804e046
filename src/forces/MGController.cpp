/*
 * Runs a machine gunner from target to bullet. Update latches upgrades once the unit has been
 * placed long enough, then gives combat::PlacedPoseFrame the callbacks that fire, reload and turn
 * the gunner. Fire opens the way by setting startFiring after a short wait, and the clip's event
 * InstantiadBullet then sends single bullets until the magazine is empty. Both Fire and Reloading
 * work on reloadingElapsedTime and the "Placed" animation flag.
 */
#include "forces/MGController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/MGBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MGController);

void MGController::Reflect(TypeBuilder<MGController>& t) {
  t.field("bulletProjector", &MGController::bulletProjector);
  t.field("magazineCapacity", &MGController::magazineCapacity);
  t.field("relaodingDelay", &MGController::relaodingDelay);
  t.field("waitAnimationToShoot", &MGController::waitAnimationToShoot);
  t.field("shooting", &MGController::shooting);
  t.field("blockLayerMask", &MGController::blockLayerMask);
  t.method("InstantiadBullet", &MGController::InstantiadBullet);
  t.method("SetBulletProjectorYRotation", &MGController::SetBulletProjectorYRotation);
}

void MGController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void MGController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  myTarget = nullptr;
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  const bool wide = upgradesManager && upgradesManager->Owned("MGI3");
  const int children = transform()->childCount();
  auto* sphere = children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>()
                              : nullptr;
  // The collider on the last child decides the range; 78 or 60 stands in only when there is none.
  rangeRadious = sphere ? sphere->radius : (wide ? 78.f : 60.f);
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  // The first magazine is the template's Unit.magazine.
  fireElapsedTime = unit->fireRate - 0.2f;
  if (upgradesManager && upgradesManager->Owned("MGI4")) {
    // Raises the maximum by a quarter and fills health up to it, so 100 becomes 125 of 125.
    unit->maxHealth += static_cast<int>(0.25f * unit->maxHealth);
    unit->health = static_cast<float>(unit->maxHealth);
  }
}

void MGController::Update() {
  if (!unit || !unit->IsPlaced()) return;
  UpgradesManager* um = upgradesManager.get();
  if (unit->longPlaced) {
    const int latched = combat::LatchFirst(
        um, {{"MGI0", &latch_[0]}, {"MGI1", &latch_[1]}, {"MGI2", &latch_[2]}, {"MGI3", &latch_[3]}, {"MGI4", &latch_[4]}});
    // The result is the place in the list above, so 2 means "MGI2": from then on the reload needs
    // no waiting time. Reordering the list would break this test.
    if (latched == 2) relaodingDelay = 0;
    if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
  }
  if (unit->IsDead()) return;
  const float dt = Time::deltaTime();
  combat::PlacedPoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt,
                          {[this] { StartRoutine(Fire(), "Fire"); }, [this, dt] { Reloading(dt); }, [this] {
                             // Only the second child is turned towards the target, and the count
                             // is tested first because GetChild(1) needs it.
                             if (transform()->childCount() > 1)
                               combat::FaceLevel(*transform()->GetChild(1), myTarget->position());
                           }});
}

Routine MGController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Placed", true);
  // Firing breaks off a reload, which then has to start from 0.
  reloadingElapsedTime = 0;
  RaycastHit hit;
  if (Physics::Raycast(bulletProjector->position(), bulletProjector->forward(), hit, Physics::kInfinity,
                       blockLayerMask) &&
      unit->EnemiesCount() > 0)
    if (GameObject* second = unit->GetEnemy(1)) myTarget = second->transform();
  co_await WaitSeconds{waitAnimationToShoot};
  startFiring = true;
}

void MGController::InstantiadBullet() {
  // The clip can send its event when the magazine is already empty or before Fire's wait is over;
  // such events do nothing.
  if (!unit || unit->magazine <= 0 || !startFiring || !myTarget || !bulletProjector) return;
  const Vec3 here = transform()->position();
  const Vec3 targetPos = myTarget->position();
  // Aim depends on distance as a share of the range: at 78 the bands split at 26 and 39.
  bulletProjector->LookAt(combat::AimPoint(targetPos, math::Distance(here, targetPos), rangeRadious, accuracy));
  unit->SubMag(1);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!combat::Shoot<MGBullet>(pool, ObjectPooler::Pooltype::UnitMGBullet, "UnitMGBullet", *bulletProjector,
                               [this](MGBullet& b) {
                                 combat::LoadShot(b, *unit);
                                 if (upgradesManager && upgradesManager->Owned("MGI0")) b.SetSlowing(unit->slowingSpeed);
                               }))
    return;
  combat::PlayShotSound(pool, here, shooting, 0, 0.3f);
}

void MGController::SetBulletProjectorYRotation() {
  if (bulletProjectorYRotation == 0 && bulletProjector) bulletProjectorYRotation = bulletProjector->eulerAngles().y;
}

void MGController::Reloading(float dt) {
  // Takes back the flag that Fire sets, on each frame spent reloading.
  SetBool("Placed", false);
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}
