/*
 * Brings a dropped sniper down onto the path, then walks it until a target is engaged or the path
 * ends, and from there calls HaltAndFire each frame. The shot leaves in InstantiadBullet, which is
 * reflected by name and does nothing until startFiring is set. Landing has to finish first, since
 * it is what marks a dropped sniper as placed.
 */
#include "enemies/EnemySniperController.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemySniperBullet.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "forces/Combat.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemySniperController);

void EnemySniperController::Reflect(TypeBuilder<EnemySniperController>& t) {
  t.field("enemyUnit", &EnemySniperController::enemyUnit);
  t.field("bulletProjector", &EnemySniperController::bulletProjector);
  t.field("magazineCapacity", &EnemySniperController::magazineCapacity);
  t.field("fireRate", &EnemySniperController::fireRate);
  t.field("relaodingDelay", &EnemySniperController::relaodingDelay);
  t.field("anim", &EnemySniperController::anim);
  t.field("shooting", &EnemySniperController::shooting);
  t.field("reloading", &EnemySniperController::reloading);
  t.field("dust", &EnemySniperController::dust);
  t.method("InstantiadBullet", &EnemySniperController::InstantiadBullet);
}

void EnemySniperController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  if (enemyUnit->healthBarCanvas) enemyUnit->Restart();
  enemyUnit->magazine = magazineCapacity;
  // A full interval counts as already waited, so a fresh sniper does not owe one before its first
  // shot.
  fireElapsedTime = fireRate;
}

void EnemySniperController::Start() {
  objectPooler = ObjectPooler::Instance;
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
}

bool EnemySniperController::Landing() {
  EnemyUnit& e = *enemyUnit;
  Transform* t = transform();
  const Vec3 pos = t->position();
  // Looks 10 units down. With nothing below, the sniper sinks on until it is under height 0 and is
  // destroyed; over path ground it lands once within 0.5, so a gap of 0.6 still sinks and 0.4
  // lands. Other ground does not stop it.
  if (!Physics::Raycast(pos, -t->up(), collisionHit, 10)) {
    if (pos.y < 0) {
      Destroy(gameObject());
      return false;
    }
  } else if (GameObject* ground = collisionHit.gameObject();
             ground && (ground->tag == "EnemyPath" || ground->tag == "EnemyPathBicycle") &&
             math::Distance(pos, collisionHit.point) <= 0.5f) {
    e.landing = false;
    if (e.parachuteGO) Destroy(e.parachuteGO.get());
    if (e.cc) e.cc->setEnabled(true);
    e.SetPlaced(true);
  }
  if (Time::timeScale() > 0) t->Translate(Vec3(0, -2.5f * Time::deltaTime(), 0), Space::Self);
  return true;
}

void EnemySniperController::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  // After a false the object is being destroyed, so nothing more may be done with it this frame.
  if (e.landing && !Landing()) return;
  if (!e.placed || e.dead) return;
  if (!e.AimAndShoot() && !e.LastPointInPath()) {
    Walk();
    return;
  }
  // The hold-fire flag does not stop a sniper.
  HaltAndFire(*transform(), false, reloading);
}

void EnemySniperController::InstantiadBullet() {
  if (!enemyUnit || !startFiring) return;
  SetBool("Attacking", false);
  EnemyUnit& e = *enemyUnit;
  GameObject* target = e.Target();
  if (!target || !bulletProjector) return;
  bulletProjector->LookAt(target->transform()->position());
  // Spent before the pool is asked, so a shot that finds no bullet still costs a round, but makes
  // no sound.
  e.magazine -= 1;
  if (!combat::Shoot<EnemySniperBullet>(Pool(), ObjectPooler::Pooltype::EnemySniperBullet,
                                        "EnemySniperBullet", *bulletProjector, [&e](EnemySniperBullet& bullet) {
                                          combat::LoadEnemyShot(bullet, e);
                                          // Cleared after loading, so no target set earlier can
                                          // make the bullet home.
                                          bullet.target = nullptr;
                                        }))
    return;
  combat::PlayShotSound(objectPooler.get(), transform()->position(), shooting);
}
