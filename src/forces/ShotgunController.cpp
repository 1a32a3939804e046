/*
 * Drives a soldier's shots, reloads and upgrades from a per-frame update and animation events.
 * Update latches upgrades, then passes Fire and Reloading as hooks to the shared rifle frame,
 * which decides when either runs. Fire only raises the animation flags; the clip's event then
 * calls InstantiadBullet, which aims, takes one round and spreads the pellets through Fan. The
 * reload clock and the sound toggle link shooting with reloading.
 */
#include "forces/ShotgunController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/M1Bullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ShotgunController);

void ShotgunController::Reflect(TypeBuilder<ShotgunController>& t) {
  t.field("magazineCapacity", &ShotgunController::magazineCapacity);
  t.field("bulletProjector", &ShotgunController::bulletProjector);
  t.field("relaodingDelay", &ShotgunController::relaodingDelay);
  t.field("shooting", &ShotgunController::shooting);
  t.field("reloading", &ShotgunController::reloading);
  t.method("InstantiadBullet", &ShotgunController::InstantiadBullet);
  t.method("ReloadSound", &ShotgunController::ReloadSound);
}

void ShotgunController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void ShotgunController::Start() {
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  const int children = transform()->childCount();
  if (children > 0) collider = transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>();
  // The reference distance is twice the radius of the sphere on the last child, so that child must
  // stay last; without a sphere it is 0.
  rangeRadious = collider ? collider->radius * 2 : 0;
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->FillMag(magazineCapacity);
  fireElapsedTime = unit->fireRate;
}

// One key a frame, "ShotgunI4" before "ShotgunI3".
void ShotgunController::UpgradeLatch() {
  UpgradesManager* um = upgradesManager.get();
  const int latched = combat::LatchFirst(um, {{"ShotgunI0", &latch_[0]},
                                              {"ShotgunI1", &latch_[1]},
                                              {"ShotgunI2", &latch_[2]},
                                              {"ShotgunI4", &latch_[4]},
                                              {"ShotgunI3", &latch_[3]}});
  switch (latched) {
    case 0:
      // Only the capacity grows here; the extra round arrives with the next FillMag, in Reloading.
      magazineCapacity += 1;
      break;
    case 1:
      if (anim) anim->SetFloat("ReloadSpeed", 1.5f);
      // The timer shrinks along with the faster clip: a delay of 1 becomes 0.75.
      relaodingDelay -= 0.25f * relaodingDelay;
      break;
    case 2:
      // The reference distance keeps its start value.
      if (collider) collider->setRadius(collider->radius + 0.43f * collider->radius);
      break;
    case 4:
      // The maximum rises first so that the heal fills up to the new value: 100 becomes 130, with
      // fractions cut off.
      unit->maxHealth += static_cast<int>(0.3f * unit->maxHealth);
      unit->Heal(unit->maxHealth);
      break;
    default:
      break;
  }
  if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
}

void ShotgunController::Update() {
  if (!unit || !unit->IsPlaced()) return;
  UpgradeLatch();
  if (unit->IsDead()) return;
  const float dt = Time::deltaTime();
  combat::RiflePoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt,
                         {[this] { Fire(); }, [this, dt] { Reloading(dt); }});
}

// Launches nothing itself: the pellets leave when the clip's event calls InstantiadBullet, which
// ignores events until `startFiring` has been set here once. Zeroing the reload clock makes a
// reload cut short by a shot begin again from the start.
void ShotgunController::Fire() {
  if (!bulletProjector) return;
  startFiring = true;
  SetBool("Firing", true);
  SetBool("Attacking", true);
  reloadingElapsedTime = 0;
}

// `n` pellets along the muzzle, their yaws offset by `yaws`.
void ShotgunController::Fan(int n, const float* yaws, int damage) {
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!pool) return;
  const Vec3 muzzle = bulletProjector->position();
  const Quat facing = bulletProjector->rotation();
  for (int i = 0; i < n; ++i) {
    auto* b = pool->SpawnAs<M1Bullet>(ObjectPooler::Pooltype::UnitM1Bullet, "UnitM1Bullet", muzzle, facing);
    // A pellet the pool does not supply is dropped; the others still fly.
    if (!b) continue;
    b->damage = damage;
    b->SetSpeed(unit->bulletSpeed);
    b->SetUnitTag(unit.get());
    Transform* t = b->transform();
    const Vec3 e = t->eulerAngles();
    // The offset is added to the pellet's own yaw: at heading 90, an offset of -8 gives 82.
    t->setEulerAngles(Vec3(e.x, e.y + yaws[i], e.z));
  }
}

void ShotgunController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  SetBool("Attacking", false);
  const Vec3 here = transform()->position();
  const Vec3 targetPos = myTarget->position();
  // Aiming must come before the fans, as Fan copies the projector's rotation into the pellets.
  bulletProjector->LookAt(combat::AimPoint(targetPos, math::Distance(here, targetPos), rangeRadious));
  // One shot takes one off the magazine, whatever the number of pellets.
  unit->SubMag(1);
  static const float kThree[] = {-8, 0, 8};
  static const float kFour[] = {-4, -2, 2, 4};
  const bool seven = upgradesManager && upgradesManager->Owned("ShotgunI4");
  // Each fan shares out the full unit damage, so a shot carries it twice: with damage 24, six
  // pellets of 8, or four of 6 and three of 8, make 48 either way.
  if (seven) Fan(4, kFour, unit->damage / 4);
  else Fan(3, kThree, unit->damage / 3);
  Fan(3, kThree, unit->damage / 3);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (pool) pool->SpawnFromPool("MuzzleFlash", bulletProjector->position(), bulletProjector->rotation());
  combat::PlayShotSound(pool, here, shooting);
  reloadingToggle = false;
}

void ShotgunController::Reloading(float dt) {
  SetBool("Attacking", false);
  SetBool("Relaoding", true);
  // Reloading runs frame after frame, so the toggle keeps the sound from starting anew each time;
  // a shot clears it again.
  if (!reloadingToggle) {
    combat::PlayShotSound(objectPooler ? objectPooler.get() : ObjectPooler::Instance, transform()->position(),
                          reloading);
    reloadingToggle = true;
  }
  // The magazine is filled in one go when the delay has run out, not round by round.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

// The animator keeps running: its events fire the shots, and nothing would
// start it again.
void ShotgunController::ReloadSound() {
  combat::PlayShotSound(objectPooler ? objectPooler.get() : ObjectPooler::Instance, transform()->position(),
                        reloading);
  reloadingToggle = false;
}
