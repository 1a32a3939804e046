/*
 * Fires the mortar and supplies the lob that the grenade launcher shares. Update latches upgrades
 * and runs the gunner cycle, whose hooks aim, start Fire or advance the reload timer. Fire waits
 * out part of the animation before arming startFiring; InstantiadBullet then calls Lob, which
 * spends the round, raises the barrel and pushes a pooled shell. disToFire carries the push
 * strength from the callback to Lob.
 */
#include "forces/M2MortarController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "forces/M2MortarBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M2MortarController);

void M2MortarController::Reflect(TypeBuilder<M2MortarController>& t) {
  t.field("bulletProjector", &M2MortarController::bulletProjector);
  t.field("magazineCapacity", &M2MortarController::magazineCapacity);
  t.field("relaodingDelay", &M2MortarController::relaodingDelay);
  t.field("waitAnimationToShoot", &M2MortarController::waitAnimationToShoot);
  t.field("shooting", &M2MortarController::shooting);
  t.method("InstantiadBullet", &M2MortarController::InstantiadBullet);
}

// The argument is a squared distance, not a distance.
float M2MortarController::ImpulseFor(float s) { return combat::LobImpulse(s); }

void M2MortarController::CalculateVelocty(const Vec3& target, const Vec3& origin, float) {
  disToFire = ImpulseFor(math::SqrMagnitude(target - origin));
}

void M2MortarController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void M2MortarController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  myTarget = nullptr;
  if (unit) unit->FillMag(magazineCapacity);
  objectPooler = ObjectPooler::Instance;
  // Takes 18 percent off once, at the start: 5 s becomes 4.1 s.
  if (upgradesManager && upgradesManager->Owned("M2MortarI0")) relaodingDelay += relaodingDelay * -0.18f;
}

void M2MortarController::Update() {
  if (!unit) return;
  if (unit->placed && unit->longPlaced) Latch();
  if (unit->placed && !unit->IsDead()) FireControl(Time::deltaTime());
}

void M2MortarController::Latch() {
  UpgradesManager* um = upgradesManager.get();
  // The keys are told apart below by their position in this list, so new ones must not shift the
  // old.
  const int key = combat::LatchFirst(um, {{"M2MortarI0", &M2MortarI0},
                                          {"M2MortarI1", &M2MortarI1},
                                          {"M2MortarI2", &M2MortarI2},
                                          {"M2MortarI3", &M2MortarI3},
                                          {"M2MortarI4", &M2MortarI4}});
  if (key < 0) return;
  // The gain is cut to a whole number: 90 gains 22 and becomes 112. Keys without a line here only
  // show the effect; "M2MortarI3" does its work in the shell's burst.
  if (key == 1) unit->damage += static_cast<int>(0.25f * unit->damage);
  if (key == 4) unit->armorPenetration += 6;
  combat::ShowUpgradeEffect(um, *unit);
}

void M2MortarController::FireControl(float dt) {
  combat::GunnerHooks hooks = combat::ArmouredFirstHooks(*unit, myTarget, anim.get());
  hooks.aim = [this] {
    combat::Face(*transform(), bulletProjector.get(), myTarget->position());
    return true;
  };
  hooks.shoot = [this] {
    StartRoutine(Fire(), "Fire");
    // The shell of this shot still goes to it.
    if (math::Distance(transform()->position(), myTarget->position()) <= kDropDistance)
      unit->RemoveEnemy(myTarget->gameObject());
  };
  // Unlike the launcher's, this reload is counted here frame by frame, so the hook needs dt.
  hooks.reload = [this, dt] {
    SetBool("Attacking", false);
    Reloading(dt);
  };
  hooks.wait = [this] { SetBool("Attacking", false); };
  combat::GunnerFrame(*unit, myTarget, fireElapsedTime, dt, hooks);
}

void M2MortarController::Reloading(float dt) {
  SetBool("Attacking", false);
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

Routine M2MortarController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  // Each shot restarts the reload count, so time gathered before it is lost.
  reloadingElapsedTime = 0;
  // Gives the animation time to reach the shot; until the first wait is over, InstantiadBullet
  // fires nothing.
  co_await WaitSeconds{waitAnimationToShoot};
  startFiring = true;
}

// The caller's `load` runs once a shell is there and before the push. `impulse` is a reference for
// that reason: the callback may write the variable behind it, and a copy would hold the strength
// of the previous shot.
void M2MortarController::Lob(ObjectPooler& pool, Unit& unit, Transform& barrel, const Vec3& target, const Vec3& from,
                             const std::vector<std::string>& shooting, float raise, const char* tag,
                             const float& impulse, const std::function<void(M2MortarBullet&)>& load) {
  if (AudioSource* s = pool.SpawnAudioFromPool("AudioSource", from, Quat(1, 0, 0, 0))) {
    s->clip = combat::RandomClip(shooting);
    s->maxDistance = 650;
    s->Play();
  }
  barrel.LookAt(target);
  // Spent before the spawn, so the round is gone even if no shell comes from the pool.
  unit.SubMag(1);
  const Vec3 e = barrel.eulerAngles();
  // Subtracting raises the barrel: from a level aim, 75 leaves it at -75, a steep lob, and 12 at
  // -12, a flat one.
  barrel.setEulerAngles(Vec3(e.x - raise, e.y, e.z));
  combat::Shoot<M2MortarBullet>(
      &pool, ObjectPooler::Pooltype::UnitM2MortarBullet, tag, barrel,
      [&](M2MortarBullet& shell) {
        load(shell);
        // The shell's own reference may still be unset, since it is otherwise filled only by its
        // Start or respawn.
        Rigidbody* body = shell.myRigidbody ? shell.myRigidbody.get() : shell.GetComponent<Rigidbody>();
        if (body) body->AddForce(barrel.forward() * impulse, ForceMode::Impulse);
        shell.damage = unit.damage;
        // Also clears an enemy firer left from an earlier flight of this shell.
        shell.SetUnitTag(&unit);
      },
      "MortarMuzzle");
}

void M2MortarController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!pool) return;
  const Vec3 target = myTarget->position();
  // The callback measures from the barrel, while the sound is placed at the mortar itself.
  Lob(*pool, *unit, *bulletProjector, target, transform()->position(), shooting, 75, "UnitM2MortarBullet", disToFire,
      [&](M2MortarBullet&) { CalculateVelocty(target, bulletProjector->position(), 1); });
}
