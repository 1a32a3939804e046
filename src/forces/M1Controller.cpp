/*
 * Takes the rifleman from the air to the firing line. FixedUpdate lowers a landing unit until it
 * touches ground and marks it placed, which lets Update latch upgrades and run the shared rifle
 * frame. That frame calls Fire, which only arms the shot and its animation; the bullet leaves in
 * InstantiadBullet. An empty magazine leads to ThrowGrenade and Reload, and the refill makes the
 * next grenade available.
 */
#include "forces/M1Controller.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/Grenade.h"
#include "forces/M1Bullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M1Controller);

void M1Controller::Reflect(TypeBuilder<M1Controller>& t) {
  t.field("bulletProjector", &M1Controller::bulletProjector);
  t.field("magazineCapacity", &M1Controller::magazineCapacity);
  t.field("relaodingDelay", &M1Controller::relaodingDelay);
  t.field("shooting", &M1Controller::shooting);
  t.field("reloading", &M1Controller::reloading);
  t.method("InstantiadBullet", &M1Controller::InstantiadBullet);
}

namespace {
// Falls back to the current instance if none existed when Start cached it.
ObjectPooler* Pool(const Ref<ObjectPooler>& p) { return p ? p.get() : ObjectPooler::Instance; }
}  // namespace

void M1Controller::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void M1Controller::Start() {
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  const int children = transform()->childCount();
  // The range collider is looked for on the last child, so the order of the children matters.
  if (children > 0) collider = transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>();
  // The original is kept apart so that the "M1I1" factor always starts from it: a collider radius
  // of 20 gives 40, and 56 with the upgrade, however many shots follow.
  rangeRadious = orgenalRangeRadious = collider ? collider->radius * 2 : 0;
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->FillMag(magazineCapacity);
  fireElapsedTime = unit->fireRate;
  if (unit->landing && unit->parachuteGO) {
    parachuteAnim = unit->parachuteGO->GetComponent<Animator>();
    if (parachuteAnim) parachuteAnim->SetBool("Close", false);
  }
}

// The parachute landing: down at 5 units a second until a short probe below
// the rifleman meets ground where units may stand.
void M1Controller::FixedUpdate() {
  if (!unit || !unit->landing) return;
  if (unit->rangeObject && !unit->rangeObject->activeSelf()) unit->rangeObject->SetActive(true);
  const Vec3 here = transform()->position();
  // Ground is probed only below height 5; higher up the unit just descends.
  if (here.y < 5) {
    direction = -transform()->up() * 15.f;
    RaycastHit hit;
    if (Physics::SphereCast(here, 0.2f, direction, hit, 15)) {
      GameObject* g = hit.gameObject();
      if (g && (g->CompareTag("CanPlaceOn") || g->CompareTag("EnemyPath") || g->CompareTag("EnemyPathBicycle"))) {
        // This is a squared distance, so the limit of 0.1 means about 0.32 units. A step of 0.02 s
        // descends 0.1 units, well within that.
        hitDis = math::SqrMagnitude(here - hit.point);
        if (hitDis <= 0.1f) {
          if (parachuteAnim) parachuteAnim->SetBool("Close", true);
          if (collider) collider->setEnabled(true);
          // Ends the descent from the next step on, while SetPlaced opens Update's upgrades and
          // firing.
          unit->landing = false;
          unit->SetPlaced(true);
        }
      }
    }
  }
  transform()->Translate(Vec3(0, -5 * Time::deltaTime(), 0));
}

void M1Controller::Update() {
  if (!unit) return;
  if (unit->placed) UpgradeLatch();
  FireControl(Time::deltaTime());
}

// One key a frame of I0, I1, I2 and I4; I3 besides, which widens the range.
void M1Controller::UpgradeLatch() {
  UpgradesManager* um = upgradesManager.get();
  if (combat::LatchFirst(um, {{"M1I0", &M1I0}, {"M1I1", &M1I1}, {"M1I2", &M1I2}, {"M1I4", &M1I4}}) >= 0)
    combat::ShowUpgradeEffect(um, *unit);
  // Latched apart from the list above, so it can take effect in the same frame as one of those
  // keys. The latch matters because the factor would compound if applied every frame: 10, 13,
  // 16.9.
  if (combat::Latch(um, "M1I3", M1I3) && collider) {
    collider->setRadius(collider->radius * 1.3f);
    combat::ShowUpgradeEffect(um, *unit);
  }
}

// An empty magazine throws a grenade first, once a magazine, with "M1I0".
void M1Controller::FireControl(float dt) {
  if (!unit->placed || unit->IsDead()) return;
  combat::RifleHooks hooks{[this] { Fire(); },
                           [this, dt] {
                             // The empty-magazine hook can run on many frames of one reload;
                             // grenadeThrow lets only the first of them throw.
                             if (!grenadeThrow && upgradesManager && upgradesManager->Owned("M1I0")) ThrowGrenade();
                             Reload(dt);
                           }};
  // Topping up while idle reloads without throwing a grenade.
  hooks.idleReload = [this, dt] { Reload(dt); };
  combat::RiflePoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt, hooks);
}

// While firing is stopped the timer still starts over at each cycle.
void M1Controller::Fire() {
  const Core* core = unit->core ? unit->core.get() : Core::instance;
  if (!bulletProjector || (core && core->stopFire)) return;
  startFiring = true;
  SetBool("Firing", true);
  SetBool("Attacking", true);
  // A reload interrupted by a shot starts again from zero.
  reloadingElapsedTime = 0;
}

void M1Controller::Reload(float dt) {
  SetBool("Attacking", false);
  SetBool("Relaoding", true);
  combat::PlayReloadSound(*unit, reloading, reloadingToggle);
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) {
    // Checked at each refill, so the doubling (8 to 16) begins with the first reload after the
    // purchase; the magazine filled in Start is a plain one.
    const bool twice = upgradesManager && upgradesManager->Owned("M1I2");
    unit->FillMag(twice ? magazineCapacity * 2 : magazineCapacity);
    grenadeThrow = false;
  }
}

void M1Controller::ThrowGrenade() {
  // Set before the checks, so an attempt without a target or pool also uses up this magazine's
  // throw.
  grenadeThrow = true;
  ObjectPooler* pool = Pool(objectPooler);
  if (!bulletProjector || !myTarget || !pool) return;
  bulletProjector->LookAt(myTarget->position());
  Vec3 e = bulletProjector->eulerAngles();
  // A smaller x angle points higher: a barrel looking 10 degrees down ends 35 degrees up.
  bulletProjector->setEulerAngles(Vec3(e.x - 45, e.y, e.z));
  // The offset is along the world's z axis and does not turn with the barrel.
  Rigidbody* body = pool->SpawnUnitM1GrenadeFromPool("UnitM1Grenade", bulletProjector->position() + Vec3(0, 0, -6),
                                                     bulletProjector->rotation());
  if (!body) return;
  // A pooled grenade still carries the velocity of its last flight.
  body->setVelocity(Vec3(0));
  body->setAngularVelocity(Vec3(0));
  body->AddForce(bulletProjector->forward() * 20.f, ForceMode::Impulse);
  if (auto* g = body->gameObject()->GetComponent<Grenade>()) g->SetUnitTag(unit.get());
}

void M1Controller::InstantiadBullet() {
  // The event comes from the animation, some time after Fire, so the target may be gone by now.
  if (!startFiring || !myTarget || !unit) return;
  SetBool("Attacking", false);
  const Vec3 targetPos = myTarget->position();
  const float d = math::Distance(transform()->position(), targetPos);
  if (upgradesManager && upgradesManager->Owned("M1I1")) rangeRadious = orgenalRangeRadious * 1.4f;
  const Vec3 aim = combat::AimPoint(targetPos, d, rangeRadious);
  if (!bulletProjector) return;
  bulletProjector->LookAt(aim);
  // The round is spent before the spawn, even if the pool then yields no bullet.
  unit->SubMag(1);
  ObjectPooler* pool = Pool(objectPooler);
  if (!combat::Shoot<M1Bullet>(pool, ObjectPooler::Pooltype::UnitM1Bullet, "UnitM1Bullet", *bulletProjector,
                               [this](M1Bullet& b) { combat::LoadShot(b, *unit); }))
    return;
  combat::PlayShotSound(pool, transform()->position(), shooting);
  // Cleared only after a bullet has left, which readies the toggle Reload hands to the reload
  // sound.
  reloadingToggle = false;
}

Routine M1Controller::PassiveTrigger() { co_await WaitSeconds{0.2f}; }
