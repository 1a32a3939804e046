/*
 * Spreads one shot over several frames. Update hands a placed, living unit to the shared gunner
 * cycle, whose shoot hook starts Fire; Fire raises the animator flags and arms startFiring a frame
 * later. InstantiadBullet, registered by name for the clip, then lobs the shell through the
 * mortar's Lob and switches the animator to reloading, and FillMagazine ends that state with a
 * full magazine. Upgrades change the unit's own numbers, once each, through Latch.
 */
#include "forces/GrenadeLuncherController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/M2MortarBullet.h"
#include "forces/M2MortarController.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GrenadeLuncherController);

void GrenadeLuncherController::Reflect(TypeBuilder<GrenadeLuncherController>& t) {
  t.field("bulletProjector", &GrenadeLuncherController::bulletProjector);
  t.field("magazineCapacity", &GrenadeLuncherController::magazineCapacity);
  t.field("shooting", &GrenadeLuncherController::shooting);
  t.method("InstantiadBullet", &GrenadeLuncherController::InstantiadBullet);
  t.method("FillMagazine", &GrenadeLuncherController::FillMagazine);
}

void GrenadeLuncherController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

// Passes the squared distance, as LobImpulse expects, and leaves the result in disToFire, where
// Lob reads it. The last argument is unused.
void GrenadeLuncherController::CalculateVelocty(const Vec3& target, const Vec3& origin, float) {
  disToFire = combat::LobImpulse(math::SqrMagnitude(target - origin));
}

void GrenadeLuncherController::Start() {
  objectPooler = ObjectPooler::Instance;
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  myTarget = nullptr;
  if (unit) unit->FillMag(magazineCapacity);
}

void GrenadeLuncherController::Update() {
  if (!unit) return;
  if (unit->placed && unit->longPlaced) Latch();
  if (unit->placed && !unit->IsDead()) FireControl(Time::deltaTime());
}

void GrenadeLuncherController::Latch() {
  UpgradesManager* um = upgradesManager.get();
  Unit& u = *unit;
  // The result is the position of the newly latched key in this list, so the case numbers below
  // depend on the list's order.
  const int key = combat::LatchFirst(
      um, {{"GLI0", &M7I0}, {"GLI1", &M7I1}, {"GLI2", &M7I2}, {"GLI3", &M7I3}, {"GLI4", &M7I4}});
  switch (key) {
    case 0:
      // The gain is cut to whole units: a radius of 12 grows by 2 (from 2.4) to 14, and one below
      // 5 does not grow.
      if (u.rangeObject)
        if (auto* s = u.rangeObject->GetComponent<SphereCollider>())
          s->setRadius(s->radius + static_cast<float>(static_cast<int>(0.2f * s->radius)));
      break;
    // Also cut to a whole number: 150 gains 37 and becomes 187.
    case 1: u.maxHealth += static_cast<int>(0.25f * u.maxHealth); break;
    case 2:
      if (anim) anim->SetFloat("ReloadSpeed", 1.1f);
      break;
    case 3: u.canSlow = true; break;
    case 4: u.damage += static_cast<int>(0.1f * u.damage); break;
    // Nothing latched this frame, so the effect below is skipped.
    default: return;
  }
  combat::ShowUpgradeEffect(um, u);
}

void GrenadeLuncherController::FireControl(float dt) {
  combat::GunnerHooks hooks = combat::ArmouredFirstHooks(*unit, myTarget, anim.get());
  hooks.aim = [this] {
    combat::Face(*transform(), bulletProjector.get(), myTarget->position());
    return true;
  };
  hooks.shoot = [this] {
    StartRoutine(Fire(), "Fire");
    // The distance is inclusive, and the constant is shared with the mortar so both drop targets
    // alike.
    if (math::Distance(transform()->position(), myTarget->position()) <= M2MortarController::kDropDistance)
      unit->RemoveEnemy(myTarget->gameObject());
  };
  hooks.reload = [this] {
    SetBool("Attacking", false);
    Reloading();
  };
  combat::GunnerFrame(*unit, myTarget, fireElapsedTime, dt, hooks);
}

// The refill itself comes from the reload clip.
void GrenadeLuncherController::Reloading() { SetBool("Attacking", false); }

void GrenadeLuncherController::FillMagazine() {
  if (unit) unit->FillMag(magazineCapacity);
  // Must use the same spelling as the flag InstantiadBullet raises, or the animator stays in its
  // reload state.
  SetBool("Relaoding", false);
}

Routine GrenadeLuncherController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  // Until the first Fire has passed this wait, InstantiadBullet returns without a shot.
  co_await NextFrame{};
  startFiring = true;
}

void GrenadeLuncherController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  SetBool("Firing", false);
  SetBool("Relaoding", true);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!pool) return;
  const Vec3 target = myTarget->position();
  // disToFire goes in by reference and is filled by the callback, which Lob runs before it applies
  // the push. The barrel is raised by 12 degrees, against the mortar's 75.
  M2MortarController::Lob(*pool, *unit, *bulletProjector, target, transform()->position(), shooting, 12, "UnitM7Bullet",
                          disToFire, [&](M2MortarBullet& shell) {
                            CalculateVelocty(target, bulletProjector->position(), 1);
                            if (unit->canSlow) shell.SetSlowing(unit->slowingSpeed);
                          });
}
