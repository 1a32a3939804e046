/*
 * Runs a flamethrower unit from its landing through firing, reloading and upgrades. FixedUpdate
 * lowers the unit and marks it placed, which opens Update to the upgrade latch and to FireControl.
 * Fire only starts the animation; the flame itself leaves in InstantiadBullet, which spends a
 * round and configures a pooled bullet. Reloading refills the magazine that those shots empty.
 */
#include "forces/FlamethrowerController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/FlamethrowerBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FlamethrowerController);

void FlamethrowerController::Reflect(TypeBuilder<FlamethrowerController>& t) {
  t.field("bulletProjector", &FlamethrowerController::bulletProjector);
  t.field("magazineCapacity", &FlamethrowerController::magazineCapacity);
  t.field("relaodingDelay", &FlamethrowerController::relaodingDelay);
  t.field("shooting", &FlamethrowerController::shooting);
  t.field("reloading", &FlamethrowerController::reloading);
  t.method("InstantiadBullet", &FlamethrowerController::InstantiadBullet);
}

void FlamethrowerController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void FlamethrowerController::Start() {
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  const int children = transform()->childCount();
  // The sphere is looked for on the last child only, so the order of the children matters: with
  // another child at the end that has no SphereCollider, the range becomes 0.
  if (children > 0) collider = transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>();
  rangeRadious = orgenalRangeRadious = collider ? collider->radius * 2 : 0;
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->FillMag(magazineCapacity);
  // The shot timer starts at a full interval instead of at zero.
  fireElapsedTime = unit->fireRate;
}

// The parachute landing: down at 5 units a second until a short ray below
// meets placeable ground.
void FlamethrowerController::FixedUpdate() {
  if (!unit || !unit->landing) return;
  GameObject* range = unit->rangeObject.get();
  if (range && !range->activeSelf()) range->SetActive(true);
  const Vec3 here = transform()->position();
  if (here.y < 5) {
    RaycastHit hit;
    // The squared limit of 0.1 means the ground must be within about 0.32 units, though the ray
    // itself looks 10 units down.
    if (Physics::Raycast(here, -transform()->up(), hit, 10) && hit.gameObject() &&
        hit.gameObject()->CompareTag("CanPlaceOn") && math::SqrMagnitude(here - hit.point) <= 0.1f) {
      if (unit->parachuteGO) Destroy(unit->parachuteGO.get());
      if (range)
        if (auto* sphere = range->GetComponent<SphereCollider>()) sphere->setEnabled(true);
      // Clearing landing ends the descent from the next tick on, and SetPlaced is what lets Update
      // begin to fire.
      unit->landing = false;
      unit->SetPlaced(true);
    }
  }
  transform()->Translate(Vec3(0, -5 * Time::deltaTime(), 0));
}

void FlamethrowerController::Update() {
  if (!unit) return;
  if (unit->IsPlaced() && unit->longPlaced) UpgradeLatch();
  if (unit->IsPlaced() && !unit->IsDead()) FireControl(Time::deltaTime());
}

void FlamethrowerController::UpgradeLatch() {
  UpgradesManager* um = upgradesManager.get();
  // The result is used as an index into this list, with a negative value meaning that nothing was
  // latched. The effects below change the stats in place, so running one twice would compound it;
  // the latch flags record which tiers are done.
  const int latched = combat::LatchFirst(um, {{"FlamethrowerI0", &latch_[0]},
                                              {"FlamethrowerI1", &latch_[1]},
                                              {"FlamethrowerI2", &latch_[2]},
                                              {"FlamethrowerI3", &latch_[3]},
                                              {"FlamethrowerI4", &latch_[4]}});
  if (latched == 0) relaodingDelay *= 0.5f;
  // The cast drops the fraction: damage 12 gains 2, and damage below 5 gains nothing.
  if (latched == 1) unit->damage += static_cast<int>(0.2f * unit->damage);
  if (latched == 3 && unit->rangeObject && collider)
    if (auto* sphere = unit->rangeObject->GetComponent<SphereCollider>())
      sphere->setRadius(sphere->radius + 0.25f * collider->radius);
  // Tiers 2 and 4 change no stat here and only show the effect. InstantiadBullet asks for
  // FlamethrowerI3 and FlamethrowerI4 itself on each shot, to set the flame's range and chaining.
  if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
}

void FlamethrowerController::FireControl(float dt) {
  // The shared rifle routine is given the target and the shot timer, and gets Fire and Reloading
  // as callbacks.
  combat::RiflePoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt,
                         {[this] { Fire(); }, [this, dt] { Reloading(dt); }});
}

void FlamethrowerController::Fire() {
  if (!bulletProjector) return;
  // Nothing clears this flag again, so it only holds back animation events that arrive before the
  // first Fire.
  startFiring = true;
  SetBool("Firing", true);
  SetBool("Attacking", true);
  reloadingElapsedTime = 0;
}

void FlamethrowerController::InstantiadBullet() {
  if (!unit || unit->magazine < 1 || !startFiring || !myTarget || !bulletProjector) return;
  SetBool("Attacking", false);
  UpgradesManager* um = upgradesManager.get();
  // The rifleman's upgrades reach every flamethrower too.
  if (um && um->Owned("M1I1")) rangeRadious = orgenalRangeRadious * 1.4f;
  const Vec3 here = transform()->position();
  const Vec3 targetPos = myTarget->position();
  bulletProjector->LookAt(combat::AimPoint(targetPos, math::Distance(here, targetPos), rangeRadious));
  unit->SubMag(1);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!pool) return;
  if (auto* flame = pool->SpawnAs<FlamethrowerBullet>(ObjectPooler::Pooltype::FlamethrowerBullet,
                                                      "FlamethrowerBullet", bulletProjector->position(),
                                                      bulletProjector->rotation())) {
    // Flames are reused and OnRespawn leaves targeted alone, so without this a flame would still
    // be tied to the enemy of an earlier shot.
    flame->targeted = myTarget;
    if (um && um->Owned("FlamethrowerI3")) {
      if (flame->transform()->childCount() > 0) flame->transform()->GetChild(0)->setLocalScale(Vec3(10, 10, 22));
      flame->moreRange = true;
    }
    if (um && um->Owned("FlamethrowerI4")) flame->chainEffect = true;
    flame->SetDamage(unit->damage);
    flame->SetUnitTag(unit.get());
  }
  combat::PlayShotSound(pool, here, shooting);
  // Resets the toggle handed to PlayReloadSound, so that it is false again when the next reload
  // begins.
  reloadingToggle = false;
}

void FlamethrowerController::Reloading(float dt) {
  SetBool("Attacking", false);
  SetBool("Relaoding", true);
  combat::PlayReloadSound(*unit, reloading, reloadingToggle);
  // Called once per frame with dt until the timer reports the delay as over. The first
  // flamethrower tier has by then halved relaodingDelay, for example from 1 to 0.5 seconds.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) {
    // Ownership is read at each refill, so the upgrade takes hold at the next reload and turns the
    // default 3 rounds into 6. The first magazine, filled in Start, has the plain capacity.
    const bool twice = upgradesManager && upgradesManager->Owned("M1I2");
    unit->FillMag(twice ? magazineCapacity * 2 : magazineCapacity);
  }
}
