/*
 * Takes the rifleman from spawn, through an optional descent, to walking and shooting. FixedUpdate
 * handles the descent and the walk, Update the halt and the shot timing, and both ask AimAndShoot
 * and LastPointInPath so that only one of walking and shooting applies. Update arms a shot through
 * startFiring, and the clip's event then fires it in InstantiadBullet. The EnemyUnit holds the
 * state they share: landing, placed, dead and the magazine.
 */
#include "enemies/EnemyM1Controller.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyM1Bullet.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyM1Controller);

void EnemyM1Controller::Reflect(TypeBuilder<EnemyM1Controller>& t) {
  t.field("enemyUnit", &EnemyM1Controller::enemyUnit);
  t.field("bulletProjector", &EnemyM1Controller::bulletProjector);
  t.field("magazineCapacity", &EnemyM1Controller::magazineCapacity);
  t.field("fireRate", &EnemyM1Controller::fireRate);
  t.field("relaodingDelay", &EnemyM1Controller::relaodingDelay);
  t.field("anim", &EnemyM1Controller::anim);
  t.field("shooting", &EnemyM1Controller::shooting);
  t.field("reloading", &EnemyM1Controller::reloading);
  t.field("dust", &EnemyM1Controller::dust);
  t.method("InstantiadBullet", &EnemyM1Controller::InstantiadBullet);
}

// The enemy rifleman's accuracy: sure within half its range radius, one shot
// in two off within the radius, four in five beyond it.
static const combat::AccuracyBands kRifleBands{2, 1, 0.5f, 0.8f};

void EnemyM1Controller::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.healthBarCanvas) e.Restart();
  e.magazine = magazineCapacity;
  // The shot timer starts at a full fireRate instead of 0, so a fresh rifleman has no such delay
  // still to serve.
  fireElapsedTime = fireRate;
  if (e.parachuteGO) e.parachuteGO->SetActive(true);
  if (e.mainlanding) {
    // While `landing` is set and `placed` is not, FixedUpdate only lowers him and Update does
    // nothing. The collider stays off until Landing finds the path.
    e.landing = true;
    e.SetPlaced(false);
    if (e.cc) e.cc->setEnabled(false);
    else if (auto* body = GetComponent<Collider>()) body->setEnabled(false);
    if (e.healthBarCanvas) e.healthBarCanvas->setEnabled(false);
  }
}

void EnemyM1Controller::Start() {
  objectPooler = ObjectPooler::Instance;
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  // In debug mode the magazine is filled here as well, without relying on OnObjectSpawn.
  if (enemyUnit->debugMode) enemyUnit->magazine = magazineCapacity;
  if (enemyUnit->landing && enemyUnit->parachuteGO) {
    parachuteAnim = enemyUnit->parachuteGO->GetComponent<Animator>();
    if (parachuteAnim) parachuteAnim->SetBool("Close", false);
  }
}

// One step of the descent. The ground is probed only below a height of 5. Ground without a path
// tag doesn't stop him: he sinks on until he is over a path or has nothing below him under height
// 0.
void EnemyM1Controller::Landing() {
  EnemyUnit& e = *enemyUnit;
  Transform* t = transform();
  const Vec3 pos = t->position();
  if (pos.y < 5) {
    if (!Physics::Raycast(pos, -t->up(), collisionHit, 10)) {
      if (pos.y < 0) {
        // Drifted off the path: killed, and paid like any kill.
        e.TakeDamage(1000, 50, pos, nullptr, 1000, true);
        gameObject()->SetActive(false);
        return;
      }
    } else if (GameObject* ground = collisionHit.gameObject();
               ground && (ground->tag == "EnemyPath" || ground->tag == "EnemyPathBicycle") &&
               math::SqrMagnitude(pos - collisionHit.point) <= 0.5f) {
      // Touchdown needs a path tag and a squared distance of at most 0.5, about 0.71 units: 0.7
      // away gives 0.49 and lands, 0.8 gives 0.64 and sinks on.
      e.landing = false;
      if (parachuteAnim) parachuteAnim->SetBool("Close", true);
      // The same choice as in OnObjectSpawn, so the collider switched off there is the one
      // switched on again.
      if (e.cc) e.cc->setEnabled(true);
      else if (auto* body = GetComponent<Collider>()) body->setEnabled(true);
      e.SetPlaced(true);
      // Units destroyed during the descent leave empty entries, which are cleared before he starts
      // to aim.
      std::erase_if(e.units, [](const Ref<Unit>& u) { return !u; });
      e.magazine = magazineCapacity;
    }
  }
  // Sinks 5 units a second along his own down axis, 0.1 in a step of 0.02 s. The step that lands
  // him makes this move too.
  if (Time::timeScale() > 0) t->Translate(Vec3(0, -5.f * Time::deltaTime(), 0), Space::Self);
}

void EnemyM1Controller::FixedUpdate() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.landing) {
    Landing();
    // Landing may have killed him and switched the object off, in which case nothing more may run
    // in this step.
    if (!gameObject()->activeInHierarchy()) return;
  }
  if (!e.placed || e.dead) return;
  if (e.AimAndShoot() || e.LastPointInPath()) return;
  Walk();
}

void EnemyM1Controller::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (!e.placed || e.dead) return;
  if (e.AimAndShoot() || e.LastPointInPath()) HaltAndFire(*transform(), true, reloading);
  if (e.anim && e.anim->GetFloat("MovingSpeed") == 0) e.anim->SetFloat("MovingSpeed", 1);
}

void EnemyM1Controller::InstantiadBullet() {
  // A dead rifleman's clip may still pass its event; it fires nothing.
  if (!enemyUnit || enemyUnit->dead) return;
  if (!startFiring) return;
  // Cleared before the target is checked, so the attack pose ends even when the target has gone
  // and no bullet leaves.
  SetBool("Attacking", false);
  EnemyUnit& e = *enemyUnit;
  GameObject* target = e.Target();
  if (!target || !bulletProjector) return;

  combat::AimEnemyShot(*bulletProjector, transform()->position(), target->transform()->position(), e.GetRange(),
                       kRifleBands);

  // The round is spent before the pool is asked, so a failed spawn costs one too. From 5 rounds
  // the fifth shot leaves 0, and HaltAndFire then reloads.
  e.magazine -= 1;
  if (!combat::Shoot<EnemyM1Bullet>(Pool(), ObjectPooler::Pooltype::EnemyM1Bullet, "EnemyM1Bullet",
                                    *bulletProjector, [&](EnemyM1Bullet& bullet) {
                                      combat::LoadEnemyShot(bullet, e);
                                      // Only this plane makes the bullet home. The null for other
                                      // targets also clears what a reused bullet kept from an
                                      // earlier shot.
                                      bullet.target = target->name == "Plane_Attack_ENG(Clone)" ? target : nullptr;
                                    }))
    return;
  // Pool() above has already filled objectPooler, so it can be read directly here.
  combat::PlayShotSound(objectPooler.get(), transform()->position(), shooting);
}
