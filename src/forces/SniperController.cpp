/*
 * Runs a sniper from target choice to shot, reload and smoke. Start derives the reference distance
 * and the magazine; Update latches upgrades, then hands the shared gunner frame a set of hooks.
 * The shoot hook starts the Fire routine, which may change the target and opens the gate for
 * InstantiadBullet, the animation event that sends the bullet. These steps share `myTarget`, so a
 * change in one steers the next. AirStrike stands apart and is run from outside.
 */
#include "forces/SniperController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "forces/Combat.h"
#include "forces/SniperBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SniperController);

void SniperController::Reflect(TypeBuilder<SniperController>& t) {
  t.field("bulletProjector", &SniperController::bulletProjector);
  t.field("magazineCapacity", &SniperController::magazineCapacity);
  t.field("relaodingDelay", &SniperController::relaodingDelay);
  t.field("waitAnimationToShoot", &SniperController::waitAnimationToShoot);
  t.field("shooting", &SniperController::shooting);
  t.field("blockLayerMask", &SniperController::blockLayerMask);
  t.field("artilleryBomb", &SniperController::artilleryBomb);
  t.field("smokePartical", &SniperController::smokePartical);
  t.method("InstantiadBullet", &SniperController::InstantiadBullet);
}

namespace {
const Quat kNoRotation(1, 0, 0, 0);
}  // namespace

void SniperController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void SniperController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  const bool far = upgradesManager && upgradesManager->Owned("SniperI1");
  const int children = transform()->childCount();
  auto* sphere = children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>()
                              : nullptr;
  // With SniperI1 already owned the factor doubles: a sphere of radius 10 gives a reference of 40
  // instead of 20. A missing sphere gives 0.
  rangeRadious = sphere ? sphere->radius * (far ? 4.f : 2.f) : 0;
  if (far && unit && unit->rangeImg)
    unit->rangeImg->transform()->setLocalScale(unit->rangeImg->transform()->localScale() * 4.f);
  myTarget = nullptr;
  smokeElapsedTime = 0;
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->magazine = unit->doubleMag ? magazineCapacity * 2 : magazineCapacity;
  if (upgradesManager && upgradesManager->Owned("SniperI4")) {
    unit->maxHealth += static_cast<int>(0.2f * unit->maxHealth);
    unit->health = static_cast<float>(unit->maxHealth);
  }
  fireElapsedTime = unit->fireRate;
}

void SniperController::Update() {
  if (!unit) return;
  UpgradesManager* um = upgradesManager.get();
  if (unit->placed && unit->longPlaced) {
    const int latched = combat::LatchFirst(um, {{"SniperI0", &SniperI0},
                                                {"SniperI1", &SniperI1},
                                                {"SniperI2", &SniperI2},
                                                {"SniperI3", &SniperI3},
                                                {"SniperI4", &SniperI4}});
    if (latched == 2) unit->armorPenetration += 10;
    if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
  }
  // Upgrades latch above even while the game is slowed or paused; past this line, firing,
  // reloading and the smoke clock all stand still.
  if (Time::timeScale() < 1 || !unit->placed || unit->IsDead()) return;
  const float dt = Time::deltaTime();
  // An armoured car first, with no sight test.
  combat::GunnerHooks hooks = combat::ArmouredFirstHooks(*unit, myTarget, anim.get());
  hooks.aim = [this] {
    combat::FaceLevel(*transform(), myTarget->position());
    if (bulletProjector) bulletProjector->LookAt(myTarget->position());
    return true;
  };
  hooks.shoot = [this] { StartRoutine(Fire(), "Fire"); };
  hooks.reload = [this, dt] {
    SetBool("Attacking", false);
    Reloading(dt);
  };
  hooks.wait = [this] { SetBool("Attacking", false); };
  combat::GunnerFrame(*unit, myTarget, fireElapsedTime, dt, hooks);
  smokeElapsedTime += dt;
  // The smoke clock runs with or without the upgrade and is not reset until Smoke runs, so an
  // upgrade gained after 15 s or more lays smoke at once.
  if (smokeElapsedTime >= 15 && um && um->Owned("SniperI3")) Smoke();
}

Routine SniperController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  reloadingElapsedTime = 0;
  RaycastHit hit;
  // A hit means something on `blockLayerMask` lies along the line of fire. Entry 1 is the second
  // enemy of the list; if there is none, the sniper keeps its target and fires anyway.
  if (Physics::Raycast(bulletProjector->position(), bulletProjector->forward(), hit, Physics::kInfinity,
                       blockLayerMask))
    if (GameObject* second = unit->GetEnemy(1)) myTarget = second->transform();
  co_await WaitSeconds{waitAnimationToShoot};
  // Set after the wait, so an event that comes sooner during the very first shot is ignored;
  // nothing here clears the flag afterwards.
  startFiring = true;
}

void SniperController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  const Vec3 here = transform()->position();
  combat::PlayShotSound(pool, here, shooting, 650);
  const Vec3 targetPos = myTarget->position();
  // Aiming is redone here because the target may have moved or been swapped since the aim hook
  // ran. At a reference of 20, a target nearer than about 6.7 is a sure hit.
  bulletProjector->LookAt(combat::AimPoint(targetPos, math::Distance(here, targetPos), rangeRadious, accuracy));
  unit->magazine -= 1;
  combat::Shoot<SniperBullet>(pool, ObjectPooler::Pooltype::UnitSniperBullet, "UnitSniperBullet", *bulletProjector,
                              [this](SniperBullet& b) { combat::LoadShot(b, *unit); });
}

void SniperController::Reloading(float dt) {
  SetBool("Attacking", false);
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay))
    unit->magazine = unit->doubleMag ? magazineCapacity * 2 : magazineCapacity;
}

// Smoke over the sniper: its own body collider and those of the units
// within 10 go off; Unit switches them on again 5 s later.
void SniperController::Smoke() {
  smokeElapsedTime = 0;
  const Vec3 here = transform()->position();
  if (smokePartical) Instantiate(smokePartical.get(), here, kNoRotation);
  if (unit->mainCollider) unit->mainCollider->setEnabled(false);
  // The wide query only gathers candidates; the distance between unit positions sets the real
  // limit of 10. A unit found through several colliders is merely switched off again, with no
  // further effect.
  for (Collider* c : Physics::OverlapSphere(here, 50)) {
    Unit* u = c->gameObject()->GetComponent<Unit>();
    if (u && math::Distance(here, u->transform()->position()) < 10 && u->mainCollider)
      u->mainCollider->setEnabled(false);
  }
}

// The unit bar runs it as its own routine, so that the strike goes on when
// the sniper dies: past its first wait it reads nothing of the sniper.
Routine SniperController::AirStrike(Vec3 pos) {
  // Copying the reference into the routine's own frame keeps it readable after the first wait,
  // when the sniper may be gone.
  const Ref<GameObject> bomb = artilleryBomb;
  for (int i = 0; i < 5; ++i) {
    const int a = Random::Range(-10, 10);
    const int b = Random::Range(-10, 10);
    // The spread widens with `i`: shell 0 starts straight above `pos`, while shell 4 with draws 5
    // and -3 starts 20 and -12 to the side.
    if (bomb) Instantiate(bomb.get(), pos + Vec3(a * i, 80, b * i), kNoRotation);
    co_await WaitSeconds{1};
  }
}
