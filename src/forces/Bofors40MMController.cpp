/*
 * Runs a gun that engages aircraft first and turns to ground enemies only while its air list is
 * empty. Each frame Update applies newly owned upgrades, sweeps the gun idly if it has no target,
 * and lets one of two engagement methods aim, fire and reload. A shot takes two steps: Fire sets
 * the animator flags, and InstantiadBullet, registered by name, spends the round and launches the
 * shell. The two are tied together by startFiring and the Attacking flag.
 */
#include "forces/Bofors40MMController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "forces/Bofors40MMBullet.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Bofors40MMController);

void Bofors40MMController::Reflect(TypeBuilder<Bofors40MMController>& t) {
  t.field("right", &Bofors40MMController::right);
  t.field("down", &Bofors40MMController::down);
  t.field("Barrel", &Bofors40MMController::Barrel);
  t.field("bulletProjector", &Bofors40MMController::bulletProjector);
  t.field("magazineCapacity", &Bofors40MMController::magazineCapacity);
  t.field("relaodingDelay", &Bofors40MMController::relaodingDelay);
  t.field("shooting", &Bofors40MMController::shooting);
  t.field("reloading", &Bofors40MMController::reloading);
  t.field("blastRange", &Bofors40MMController::blastRange);
  t.field("timeToheal", &Bofors40MMController::timeToheal);
  t.field("amountToHeal", &Bofors40MMController::amountToHeal);
  t.field("rotSpeed", &Bofors40MMController::rotSpeed);
  t.method("InstantiadBullet", &Bofors40MMController::InstantiadBullet);
}

namespace {
ObjectPooler* Pool(const Ref<ObjectPooler>& p) { return p ? p.get() : ObjectPooler::Instance; }
}  // namespace

void Bofors40MMController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

bool Bofors40MMController::GetBool(const char* name) { return anim && anim->GetBool(name); }

// The range sphere has to stay the last child of the gun. Without children or without that
// collider the result is -1, which the callers turn into a range of 0.
float Bofors40MMController::RangeSphereRadius() const {
  const int children = transform()->childCount();
  if (children == 0) return -1;
  auto* s = transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>();
  return s ? s->radius : -1;
}

void Bofors40MMController::Start() {
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  const float r = RangeSphereRadius();
  // A sphere radius of 10 gives a range of 20, or 26 with M1I3.
  rangeRadious = r < 0 ? 0 : (upgradesManager && upgradesManager->Owned("M1I3") ? 2 * r * 1.3f : 2 * r);
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->FillMag(magazineCapacity);
  // A full interval counts as already elapsed, so the first shot need not wait for the fire rate.
  fireElapsedTime = unit->fireRate;
  if (combat::Latch(upgradesManager.get(), "BoforsI3", BoforsI3)) ApplyBoforsI3();
}

// The range is worked out from the sphere again, so radius 10 gives 24, but the range image is
// scaled in place and a second run would widen it further. Start and Update therefore pass the
// same BoforsI3 flag to the latch.
void Bofors40MMController::ApplyBoforsI3() {
  const float r = RangeSphereRadius();
  rangeRadious = r < 0 ? 0 : 2.4f * r;
  if (unit && unit->rangeImg) unit->rangeImg->sizeDelta *= 1.25f;
}

void Bofors40MMController::Update() {
  if (!unit) return;
  const float dt = Time::deltaTime();
  UpgradesManager* um = upgradesManager.get();
  if (!myTarget) IdleSweep(dt);
  // These two only show the visual here; their effects are read where they act.
  if (unit->placed && combat::LatchFirst(um, {{"BoforsI1", &BoforsI1}, {"BoforsI2", &BoforsI2}}) >= 0)
    combat::ShowUpgradeEffect(um, *unit);
  if (unit->placed && !unit->IsDead()) {
    // The result is a position in this list: 0 is BoforsI3 and 1 is BoforsI4, so the tests below
    // depend on the order.
    const int latched = combat::LatchFirst(um, {{"BoforsI3", &BoforsI3}, {"BoforsI4", &BoforsI4}});
    if (latched == 0) ApplyBoforsI3();
    if (latched == 1) rotSpeed *= 1.8f;
    if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
    if (!unit->planes.empty()) AirEngagement(dt);
    else GroundEngagement(dt);
  }
  if (combat::Latch(um, "BoforsI0", BoforsI0)) {
    relaodingDelay -= 1;
    combat::ShowUpgradeEffect(um, *unit);
  }
  // Self-repair goes on even for a dead gun until its object is removed.
  if (unit->health < unit->maxHealth && um && um->Owned("BoforsI2")) {
    // Time adds up only while the gun is damaged, and a part-finished interval is kept when health
    // is full.
    timeTohealElapsedTime += dt;
    if (timeTohealElapsedTime >= timeToheal) {
      timeTohealElapsedTime = 0;
      unit->Heal(amountToHeal);
    }
  }
}

// Between the limits each flag keeps its last value, which makes the sweep swing. With yaw read as
// 0 to 360, passing 60 turns the gun back; once it drops below 0 it reads as almost 360, which is
// over 90, and it turns forward again.
void Bofors40MMController::IdleSweep(float dt) {
  const float y = transform()->eulerAngles().y;
  if (y > 90) right = true;
  else if (y > 60) right = false;
  if (Barrel) {
    const float x = Barrel->eulerAngles().x;
    if (x > 300) down = false;
    else if (x < 275) down = true;
  }
  if (!anim || !anim->enabled()) return;
  transform()->Rotate(Vec3(0, 1, 0), dt * 10 * (right ? 1.f : -1.f));
  if (Barrel) Barrel->Rotate(Vec3(1, 0, 0), dt * 3 * (down ? -1.f : 1.f));
}

// Aircraft in arrival order: entry 0 of the air list is the target.
void Bofors40MMController::AirEngagement(float dt) {
  // Taken before myTarget is set below, so a gun that had no target spends this frame in
  // ClosestEnemy. That may pick the nearest aircraft, but from the next frame the front entry
  // takes over.
  const bool hadTarget = static_cast<bool>(myTarget);
  auto& planes = unit->planes;
  GameObject* first = planes.front().get();
  if (!first || !first->activeInHierarchy()) {
    planes.erase(planes.begin());
    SetBool("Firing", false);
  } else {
    myTarget = first->transform();
  }
  if (!hadTarget) {
    ClosestEnemy();
    return;
  }
  if (!myTarget) return;
  if (combat::IsDeadEnemy(myTarget->gameObject())) {
    unit->RemoveEnemy(myTarget->gameObject());
    // With no target, the next air frame goes through ClosestEnemy, where DropDeadPlane can take
    // the dead front entry off the list.
    myTarget = nullptr;
    return;
  }
  // Aircraft are chosen without a sight check, but turning, firing and reloading against one all
  // wait here until it is visible.
  if (!unit->TargetVisible(myTarget.get())) return;
  const Vec3 toTarget = myTarget->position() - transform()->position();
  transform()->setRotation(
      math::RotateTowards(transform()->rotation(), math::LookRotation(toTarget), rotSpeed * 2 * dt));
  const float aimError = math::Angle(toTarget, transform()->forward());
  if (aimError < kFireCone && Barrel) {
    Barrel->LookAt(myTarget->position());
    Vec3 e = Barrel->eulerAngles();
    // The barrel lies flat at -90, so the aim pitch is shifted by that much: a level target has
    // pitch 0 and gives -90, the pose used for ground fire.
    Barrel->setEulerAngles(Vec3(e.x - 90, e.y, e.z));
  }
  SetBool("Firing", true);
  fireElapsedTime += dt;
  if (fireElapsedTime >= unit->fireRate && unit->magazine >= 1 && aimError < kFireCone) FireOrder();
  else if (unit->magazine < 1) Reloading(dt);
}

void Bofors40MMController::GroundEngagement(float dt) {
  combat::RifleHooks hooks{[this] { Fire(); }, [this, dt] { Reloading(dt); }};
  hooks.choose = [this] {
    ClosestEnemy();
    return false;
  };
  // Turned at its rotation speed; it fires only within the cone.
  hooks.aim = [this, dt] {
    const float step = rotSpeed * dt;
    const Vec3 toTarget = myTarget->position() - transform()->position();
    transform()->setRotation(math::RotateTowards(transform()->rotation(), math::LookRotation(toTarget), step));
    if (Barrel) {
      const Vec3 fromBarrel = myTarget->position() - Barrel->position();
      // Only the heading of this turn survives, since the pitch is overwritten below. The cone
      // test uses the gun's own forward direction, not the barrel's.
      Barrel->setRotation(math::RotateTowards(transform()->rotation(), math::LookRotation(fromBarrel), step));
    }
    const float aimError = math::Angle(toTarget, transform()->forward());
    if (Barrel) {
      Vec3 e = Barrel->eulerAngles();
      Barrel->setEulerAngles(Vec3(-90, e.y, e.z));  // flat for ground fire
    }
    return aimError < kFireCone;
  };
  combat::RiflePoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt, hooks);
}

void Bofors40MMController::FireOrder() {
  // Cleared before Fire, which would otherwise not recognise an attack still waiting for its shot.
  // The timer restarts even if Fire only switches to the reload pose, so the next try waits a full
  // interval.
  SetBool("Relaoding", false);
  fireElapsedTime = 0;
  Fire();
}

// An attack whose shot has not left yet turns into the reload pose.
void Bofors40MMController::Fire() {
  if (GetBool("Attacking") && !GetBool("Relaoding")) {
    SetBool("Attacking", false);
    SetBool("Firing", false);
    SetBool("Relaoding", true);
    return;
  }
  if (!bulletProjector) return;
  startFiring = true;
  SetBool("Firing", true);
  SetBool("Attacking", true);
  // A new attack discards any partial reload time.
  reloadingElapsedTime = 0;
}

void Bofors40MMController::Reloading(float dt) {
  SetBool("Attacking", false);
  SetBool("Relaoding", true);
  SetBool("Firing", false);
  combat::PlayReloadSound(*unit, reloading, reloadingToggle);
  // The magazine is filled in one go when the delay has run out, not round by round.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

void Bofors40MMController::DropDeadPlane() {
  auto& planes = unit->planes;
  // Only the front entry is checked, and a dead aircraft is known by its object name, so renaming
  // that marker would leave it in the list.
  if (!planes.empty() && planes.front() && planes.front()->name == "Enemy Dead!") planes.erase(planes.begin());
}

// Aircraft need no line of sight; ground enemies do.
void Bofors40MMController::ClosestEnemy() {
  Unit& u = *unit;
  const Vec3 here = transform()->position();
  const bool air = !u.planes.empty();
  combat::TargetList& list = air ? u.planes : u.enemies;
  // Any entry in the air list rules out ground enemies, even when no aircraft gets chosen. If
  // nothing is found, myTarget stays as it was.
  const int best = air ? combat::NearestEntry(list, here)
                       : combat::NearestEntry(list, here, [&u](GameObject& g) { return u.TargetVisible(g.transform()); });
  if (best >= 0) {
    GameObject* g = list[best].get();
    if (g->activeInHierarchy()) {
      myTarget = g->transform();
    } else {
      // Removed from both lists, as g may have come from either; a new target has to wait for
      // another call.
      u.RemoveEnemy(g);
      u.RemovePlane(g);
    }
  }
  DropDeadPlane();
}

void Bofors40MMController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit) return;
  // Marks the shot as gone. If the flag stayed set, the next Fire would go into the reload pose
  // instead of attacking.
  SetBool("Attacking", false);
  const Vec3 targetPos = myTarget->position();
  const float d = math::Distance(transform()->position(), targetPos);
  const Vec3 aim = combat::AimPoint(targetPos, d, rangeRadious);
  if (!bulletProjector) return;
  bulletProjector->LookAt(aim);
  // The round is spent before the pool is asked, so it is used up even when Shoot fails and no
  // sound is played.
  unit->SubMag(1);
  ObjectPooler* pool = Pool(objectPooler);
  if (combat::Shoot<Bofors40MMBullet>(
          pool, ObjectPooler::Pooltype::UnitBofors40MMBullet, "Bofors40mmBullet", *bulletProjector,
          [this](Bofors40MMBullet& shell) {
            combat::LoadShot(shell, *unit);
            shell.target = myTarget;
            // Homing is decided at launch: the shell follows its target only if the air list has
            // entries at that moment.
            shell.canFollow = !unit->planes.empty();
            // Ownership is read for each shot, so the wider blast needs no latch: a blastRange of
            // 4 becomes a radius of 6.
            const bool wider = upgradesManager && upgradesManager->Owned("BoforsI1");
            shell.damageRadius = wider ? blastRange * 1.5f : static_cast<float>(blastRange);
          },
          "Bofors40MMMuzzleFlash"))
    combat::PlayShotSound(pool, transform()->position(), shooting);
  reloadingToggle = false;
  DropDeadPlane();
}
