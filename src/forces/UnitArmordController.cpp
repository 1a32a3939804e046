/*
 * Runs the armoured car's gun by turning the shared gunner logic into animator flags. Each frame
 * Update checks upgrades, moves a landing car down and, once it is placed and alive, calls
 * FireControl, which hands its hooks to GunnerFrame. Fire only starts the animation; the round is
 * spent and the bullet launched later, when the animation calls InstantiadBullet. The magazine
 * count lives in Unit, while the reload timer and the target are kept here.
 */
#include "forces/UnitArmordController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UnitArmordBullet.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitArmordController);

void UnitArmordController::Reflect(TypeBuilder<UnitArmordController>& t) {
  t.field("bulletProjector", &UnitArmordController::bulletProjector);
  t.field("magazineCapacity", &UnitArmordController::magazineCapacity);
  t.field("relaodingDelay", &UnitArmordController::relaodingDelay);
  t.field("shooting", &UnitArmordController::shooting);
  t.method("InstantiadBullet", &UnitArmordController::InstantiadBullet);
}

void UnitArmordController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void UnitArmordController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  myTarget = nullptr;
  const int children = transform()->childCount();
  // The range trigger is expected as the last child, so adding a child after it breaks the lookup.
  // The value is twice the collider's radius, 20 for a radius of 10, and 0 without a collider.
  auto* s = children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>() : nullptr;
  rangeRadious = s ? 2 * s->radius : 0;
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->FillMag(magazineCapacity);
  UpgradesManager* um = upgradesManager.get();
  if (um && um->Owned("ArmoredI0")) {
    // Adds a quarter with the fraction dropped: 150 gains 37 and becomes 187. Health is raised as
    // well, so the car is at full health whether this or the Unit's own Start runs first.
    unit->maxHealth += static_cast<int>(0.25f * unit->maxHealth);
    unit->health = static_cast<float>(unit->maxHealth);
  }
  // The shot timer starts 0.2 s short of a full interval: a rate of 1 gives 0.8.
  fireElapsedTime = unit->fireRate - 0.2f;
  if (um && um->Owned("ArmoredI4")) SetBool("Burst", true);
}

void UnitArmordController::Update() {
  if (!unit) return;
  UpgradesManager* um = upgradesManager.get();
  // The flags are passed by address and so remember between frames which upgrades have been seen;
  // the effect is shown only when the call reports one.
  if (unit->placed && unit->longPlaced &&
      combat::LatchFirst(um, {{"ArmoredI0", &ArmoredI0},
                              {"ArmoredI1", &ArmoredI1},
                              {"ArmoredI2", &ArmoredI2},
                              {"ArmoredI3", &ArmoredI3},
                              {"ArmoredI4", &ArmoredI4}}) >= 0)
    combat::ShowUpgradeEffect(um, *unit);
  // Asked each frame because the upgrade can be bought after Start has run.
  if (um && um->Owned("ArmoredI4") && anim && !anim->GetBool("Burst")) anim->SetBool("Burst", true);
  if (unit->landing) Landing();
  if (unit->placed && !unit->IsDead()) FireControl(Time::deltaTime());
}

void UnitArmordController::Landing() {
  Transform* t = transform();
  RaycastHit hit;
  // The car sinks 0.05 per frame, whatever the frame time, and lands when the ground is no further
  // than that. From 0.12 it goes to 0.07 and 0.02, then the test passes.
  if (Physics::Raycast(t->position(), -t->up(), hit, 10) && hit.gameObject()->CompareTag("CanPlaceOn") &&
      math::Distance(hit.point, t->position()) <= 0.05f) {
    // The parts are found by child index, so the order of the children matters. A count above 16
    // makes sure that both 15 and 16 exist.
    if (t->childCount() > 16) {
      Destroy(t->GetChild(16)->gameObject());
      if (auto* c = t->GetChild(15)->gameObject()->GetComponent<SphereCollider>()) c->setEnabled(true);
    } else {
      Log::Error(std::string("UnitArmordController on '") + gameObject()->name +
                 "': landed without children 15 (its collider) and 16 (its parachute)");
    }
    unit->landing = false;
    unit->SetPlaced(true);
  }
  t->Translate(Vec3(0, -0.05f, 0));
}

void UnitArmordController::FireControl(float dt) {
  // The hooks are built anew each frame because they capture this frame's `dt`.
  combat::GunnerHooks hooks;
  hooks.none = [this, dt] {
    SetBool("Attacking", false);
    SetBool("Firing", false);
    SetBool("Relaoding", false);
    // Without a target only an empty magazine is refilled; a car with 7 rounds left keeps 7.
    if (unit->magazine <= 0) {
      Reloading(dt);
    } else {
      SetBool("Attacking", false);
      SetBool("Relaoding", false);
    }
  };
  hooks.dropped = [this] { SetBool("Firing", false); };
  hooks.aim = [this] {
    // Uses `myTarget` untested, so this hook may run only while a target is set.
    combat::Face(*transform(), myTarget->position());
    SetBool("Firing", true);
    return true;
  };
  hooks.shoot = [this] {
    SetBool("Relaoding", false);
    Fire();
  };
  hooks.reload = [this, dt] { Reloading(dt); };
  hooks.wait = [this] {
    SetBool("Attacking", false);
    SetBool("Reloading", true);
  };
  combat::GunnerFrame(*unit, myTarget, fireElapsedTime, dt, hooks);
}

void UnitArmordController::Fire() {
  if (!bulletProjector) return;
  SetBool("Firing", true);
  SetBool("Attacking", true);
  // Clears the partial reload time, so that the next reload takes its full delay.
  reloadingElapsedTime = 0;
}

void UnitArmordController::Reloading(float dt) {
  SetBool("Attacking", false);
  SetBool("Relaoding", true);
  // Called once per frame while reloading; the timer carries over between the calls, and the
  // magazine is filled only when it reports the end.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

void UnitArmordController::InstantiadBullet() {
  // The animation event can arrive after the target is lost. Leaving here costs no round.
  if (!myTarget || !unit || !bulletProjector) return;
  const Vec3 targetPos = myTarget->position();
  const float d = math::Distance(transform()->position(), targetPos);
  const Vec3 aim = combat::AimPoint(targetPos, d, rangeRadious, {3, 1.5f, 0.5f, 0.8f});
  bulletProjector->LookAt(aim);
  unit->SubMag(1);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!combat::Shoot<UnitArmordBullet>(pool, ObjectPooler::Pooltype::UnitArmoredBullet, "UnitArmoredBullet",
                                       *bulletProjector, [this](UnitArmordBullet& b) { combat::LoadShot(b, *unit); }))
    return;
  combat::PlayShotSound(pool, transform()->position(), shooting);
  SetBool("Attacking", false);
  SetBool("Reloading", true);
}
