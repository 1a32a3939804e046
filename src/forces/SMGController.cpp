/*
 * Update hands the target, timer and hooks to combat::PlacedPoseFrame, which drives firing,
 * reloading and facing. Fire only prepares the burst: after a short wait it sets startFiring, and
 * the bullets themselves leave in InstantiadBullet, called by animation events. Each shot takes
 * one round from the unit's magazine, and Reloading fills it again to magazineCapacity. Upgrades
 * change these values in place, each guarded by its own latch flag.
 */
#include "forces/SMGController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/audio/AudioSource.h"
#include "forces/Combat.h"
#include "forces/M1Bullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SMGController);

void SMGController::Reflect(TypeBuilder<SMGController>& t) {
  t.field("bulletProjector", &SMGController::bulletProjector);
  t.field("magazineCapacity", &SMGController::magazineCapacity);
  t.field("relaodingDelay", &SMGController::relaodingDelay);
  t.field("waitAnimationToShoot", &SMGController::waitAnimationToShoot);
  t.field("shooting", &SMGController::shooting);
  t.method("InstantiadBullet", &SMGController::InstantiadBullet);
  t.method("SetBulletProjectorYRotation", &SMGController::SetBulletProjectorYRotation);
}

void SMGController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

// The fire timer starts 0.2 short of fireRate, so a rate of 1 begins at 0.8 and the first burst
// does not wait a full interval.
void SMGController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  myTarget = nullptr;
  const int children = transform()->childCount();
  // The range sphere is looked up on the last child, so adding a child after it would leave
  // collider unset.
  if (children > 0) collider = transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>();
  // The sphere's radius as it stands, not twice it.
  if (collider) rangeRadious = collider->radius;
  // The first magazine is the template's Unit.magazine.
  if (unit) fireElapsedTime = unit->fireRate - 0.2f;
  objectPooler = ObjectPooler::Instance;
}

// Every owned key not yet latched latches in the same frame.
void SMGController::UpgradeLatch() {
  UpgradesManager* um = upgradesManager.get();
  if (combat::Latch(um, "SMGI0", SMGI0)) {
    // The larger capacity, 45 instead of the default 30, is reached at the next refill; the rounds
    // now loaded stay as they are.
    magazineCapacity += 15;
    combat::ShowUpgradeEffect(um, *unit);
  }
  if (combat::Latch(um, "SMGI1", SMGI1)) {
    if (anim) anim->SetFloat("ReloadingSpeed", 1.3f);
    // The default delay of 1 second falls to 0.7, while the line above speeds up the animation to
    // go with it.
    relaodingDelay -= 0.3f * relaodingDelay;
    combat::ShowUpgradeEffect(um, *unit);
  }
  if (combat::Latch(um, "SMGI2", SMGI2)) {
    unit->maxHealth += 20;
    unit->Heal(20);
    combat::ShowUpgradeEffect(um, *unit);
  }
  if (combat::Latch(um, "SMGI3", SMGI3)) {
    // A radius of 10 grows to 13.
    if (collider) collider->setRadius(collider->radius + 0.3f * collider->radius);
    combat::ShowUpgradeEffect(um, *unit);
  }
  if (combat::Latch(um, "SMGI4", SMGI4)) combat::ShowUpgradeEffect(um, *unit);
}

void SMGController::Update() {
  if (!unit || !unit->IsPlaced() || unit->IsDead()) return;
  UpgradeLatch();
  const float dt = Time::deltaTime();
  // The facing hook reads myTarget without a check, so it may run only while there is a target.
  combat::PlacedHooks hooks{[this] { StartRoutine(Fire(), "Fire"); }, [this, dt] { Reloading(dt); },
                            [this] {
                              const Vec3 at = myTarget->position();
                              combat::FaceLevel(*transform(), at);
                              if (transform()->childCount() > 1) combat::FaceLevel(*transform()->GetChild(1), at);
                            }};
  // Clearing startFiring as well as the pose matters, because an animation event that still
  // arrives then fires nothing.
  hooks.hidden = [this] {
    SetBool("Attacking", false);
    startFiring = false;
  };
  // The mega unit shoots through cover.
  combat::PlacedPoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt, hooks, !unit->mega);
}

Routine SMGController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Placed", true);
  // A reload that was cut short starts again from zero next time.
  reloadingElapsedTime = 0;
  // Animation events during this wait are ignored, since startFiring is still false on a first
  // burst.
  co_await WaitSeconds{waitAnimationToShoot};
  startFiring = true;
}

void SMGController::InstantiadBullet() {
  if (!unit || unit->magazine <= 0 || !startFiring || !myTarget || !bulletProjector) return;
  const Vec3 here = transform()->position();
  const Vec3 targetPos = myTarget->position();
  // The distance is weighed against rangeRadious: with 12, shots are sure below 4, miss 40% of the
  // time up to 6 and 60% beyond.
  bulletProjector->LookAt(combat::AimPoint(targetPos, math::Distance(here, targetPos), rangeRadious, accuracy));
  // The round is spent before the pool is asked, so it is gone even if no bullet comes out.
  unit->SubMag(1);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!combat::Shoot<M1Bullet>(pool, ObjectPooler::Pooltype::UnitM1Bullet, "UnitM1Bullet", *bulletProjector,
                               [this](M1Bullet& b) { combat::LoadShot(b, *unit); }))
    return;
  // Every third bullet of the gunner's life sounds.
  const std::string clip = combat::RandomClip(shooting);
  if (++fireCounter == 3) {
    if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", here, Quat(1, 0, 0, 0))) {
      s->clip = clip;
      s->Play();
    }
    fireCounter = 0;
  }
}

void SMGController::SetBulletProjectorYRotation() {
  // Zero doubles as "not recorded yet", so a yaw of exactly 0 is simply read again at the next
  // event.
  if (bulletProjectorYRotation == 0 && bulletProjector) bulletProjectorYRotation = bulletProjector->eulerAngles().y;
}

void SMGController::Reloading(float dt) {
  SetBool("Placed", false);
  SetBool("Reloading", true);
  // Runs once per frame of the reload; the poses above are set again each time, and the magazine
  // is filled only when the timer completes.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) {
    unit->FillMag(magazineCapacity);
    SetBool("Reloading", false);
  }
}
