/*
 * Drives the tank and works its gun. FixedUpdate follows the path while AimAndShoot finds no
 * target; Update turns the barrel, starts the firing clip through Fire, or sweeps the barrel when
 * idle. InstantiadBullet makes the shot later, and its fired flag starts the refill that Update
 * counts. Reaching the base, seen as a target tagged Core, ends the tank in SelfDestruct.
 */
#include "enemies/EnemyTankController.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "enemies/TankBullet.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyTankController);

void EnemyTankController::Reflect(TypeBuilder<EnemyTankController>& t) {
  t.field("enemyUnit", &EnemyTankController::enemyUnit);
  t.field("explosionsAudio", &EnemyTankController::explosionsAudio);
  t.field("bulletProjector", &EnemyTankController::bulletProjector);
  t.field("right", &EnemyTankController::right);
  t.field("Barrel", &EnemyTankController::Barrel);
  t.field("rotSpeed", &EnemyTankController::rotSpeed);
  t.field("timer", &EnemyTankController::timer);
  t.field("fireRate", &EnemyTankController::fireRate);
  t.field("relaodingDelay", &EnemyTankController::relaodingDelay);
  t.field("shooting", &EnemyTankController::shooting);
  t.field("anim2", &EnemyTankController::anim2);
}

// The tank's accuracy: sure in the inner third of its range, one shot in two
// off within half of it, four in five beyond.
static const combat::AccuracyBands kTankBands{3, 2, 0.5f, 0.8f};

void EnemyTankController::SetBools(bool attacking, bool firing) {
  if (anim) {
    anim->SetBool("Attacking", attacking);
    anim->SetBool("Firing", firing);
  }
  if (anim2) anim2->SetBool("Firing", firing);
}

void EnemyTankController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  if (enemyUnit->healthBarCanvas) enemyUnit->Restart();
  enemyUnit->magazine = 1;
  fireElapsedTime = fireRate;
}

void EnemyTankController::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
  anim = GetComponent<Animator>();
}

void EnemyTankController::FixedUpdate() {
  if (enemyUnit && !enemyUnit->dead && !enemyUnit->AimAndShoot()) enemyUnit->GotoPointInPath();
}

void EnemyTankController::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  const float dt = Time::deltaTime();
  // Refills the single round four seconds after the shot. It stands ahead of the AimAndShoot
  // branch because AimAndShoot returns false while the magazine is empty, so a refill inside that
  // branch would not be reached.
  if (fired) {
    timeToReMag += dt;
    if (timeToReMag > 4) {
      fired = false;
      e.magazine = 1;
      timeToReMag = 0;
    }
  }
  if (e.dead) return;

  if (e.AimAndShoot()) {
    GameObject* target = e.Target();
    if (!target || !Barrel) return;
    const Vec3 full = target->transform()->position();
    // Uses the tank's own height, so a target higher or lower does not tilt the barrel while it is
    // still turning.
    const Vec3 aim(full.x, transform()->position().y, full.z);
    const Vec3 to = aim - Barrel->position();
    // With no distance left there is no direction to turn to.
    if (math::SqrMagnitude(to) > 0)
      Barrel->setRotation(math::RotateTowards(Barrel->rotation(), math::LookRotation(to), rotSpeed * dt));
    const float angle = math::Angle(to, Barrel->forward());
    // Close enough to snap onto the target at its true height. The angle is taken after this
    // frame's turn, so the snap and the shot can come in the same frame.
    if (angle < 12) Barrel->LookAt(full);
    if (anim) anim->SetBool("Firing", true);
    // FireTimer gets the frame time and so stands first, where the other two tests cannot keep it
    // from running.
    if (combat::FireTimer(fireElapsedTime, dt, fireRate) && e.magazine >= 1 && angle < 12) {
      if (anim) anim->SetBool("Relaoding", false);
      fireElapsedTime = 0;
      Fire();
    } else if (e.magazine <= 0) {
      Reloading();
    }
    return;
  }

  // The timer's default of 2.5 makes the first leg half as long: 25 to one side, then 50 back and
  // forth, so the sweep stays centred on where it began. Time spent engaged does not count.
  timer += dt;
  if (timer > 5) {
    timer = 0;
    right = !right;
  }
  if (Barrel) Barrel->Rotate(Vec3(0, dt * 10 * (right ? 1.f : -1.f), 0), Space::Self);
  if (e.target && e.target->tag == "Core") SelfDestruct();
}

// Update has already checked that enemyUnit and its target are there. The money is zeroed before
// the damage, so the tank's end pays nothing.
void EnemyTankController::SelfDestruct() {
  EnemyUnit& e = *enemyUnit;
  transform()->LookAt(e.target->transform()->position());
  const Vec3 pos = transform()->position();
  combat::PlayShotSound(objectPooler.get(), pos, explosionsAudio);
  e.moneyValue = 0;
  e.TakeDamage(1000, 100, pos, nullptr, 1000, false);
  // The dead tank stays until its wait after death is over, so the routine ends.
  if (Core* core = e.core.get(); core && core->gameMode == Core::GameMode::HoldTheLine)
    StartRoutine(core->CoreDamage(50), "CoreDamage");
}

// The hold-fire flag does not stop a tank's shot.
void EnemyTankController::Fire() {
  if (!bulletProjector) return;
  reloadingElapsedTime = 0;
  SetBools(true, true);
  startFiring = true;
}

void EnemyTankController::Reloading() {
  if (combat::ReloadTimer(reloadingElapsedTime, Time::deltaTime(), relaodingDelay)) enemyUnit->magazine = 1;
}

void EnemyTankController::InstantiadBullet() {
  if (!startFiring || !enemyUnit) return;
  // Set before the target test, so the refill runs and the firing pose ends even if the target
  // vanished during the clip. The round itself is spent only when there is a target and a muzzle.
  fired = true;
  SetBools(false, false);
  EnemyUnit& e = *enemyUnit;
  GameObject* target = e.Target();
  if (!target || !bulletProjector) return;
  combat::AimEnemyShot(*bulletProjector, transform()->position(), target->transform()->position(), e.GetRange(),
                       kTankBands);
  e.magazine -= 1;
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  if (!combat::Shoot<TankBullet>(objectPooler.get(), ObjectPooler::Pooltype::TankBullet, "Tank_shell", *bulletProjector,
                                 [&e](TankBullet& shell) { combat::LoadEnemyShot(shell, e); }))
    return;
  combat::PlayShotSound(objectPooler.get(), transform()->position(), shooting);
}
