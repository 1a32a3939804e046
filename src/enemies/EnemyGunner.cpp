/*
 * Keeps a vehicle's mounted gunner aimed at the front entry of Targets() and throws it off when
 * the vehicle dies. Start finds the EnemyUnit that the later methods depend on. Update turns the
 * gunner, remembers the target and raises "Fire", and the clip's events then call
 * InstantiadBullet, which shoots at the remembered target. After the fall, Seat must run before
 * the gunner can be used again.
 */
#include "enemies/EnemyGunner.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyArmoredBullet.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

void EnemyGunner::Awake() {
  // The pose is kept relative to the parent, so Seat can restore it wherever the vehicle then
  // stands.
  seatPosition = transform()->localPosition();
  seatRotation = transform()->localRotation();
}

void EnemyGunner::Start() {
  if (Transform* parent = transform()->parent()) {
    // The unit may sit one or two levels up. FoundEnemy runs only once it is set, so an override
    // may use enemyUnit.
    enemyUnit = parent->gameObject()->GetComponent<EnemyUnit>();
    if (!enemyUnit && parent->parent()) enemyUnit = parent->parent()->gameObject()->GetComponent<EnemyUnit>();
  }
  if (!enemyUnit) Log::Error("Gunner '" + gameObject()->name + "': no EnemyUnit on its parent or grandparent");
  else FoundEnemy();
  anim = GetComponent<Animator>();
  objectPooler = ObjectPooler::Instance;
}

void EnemyGunner::SetFire(bool value) {
  if (anim) anim->SetBool("Fire", value);
}

void EnemyGunner::Update() {
  if (!enemyUnit) return;
  auto& list = Targets();
  if (!list.empty() && list.front()) {
    Unit* u = list.front().get();
    targeted = u->transform();
    transform()->LookAt(u->transform()->position());
    if (u->IsDead()) list.erase(list.begin());
    SetFire(true);
  } else if (!list.empty()) {
    // The front unit has been destroyed. Its entry goes now, and the next one is looked at in the
    // next Update.
    list.erase(list.begin());
    SetFire(false);
  } else {
    SetFire(false);
  }

  EnemyUnit& e = *enemyUnit;
  // `dead` lets the fall happen once, while `dontkillme` keeps the gunner seated even when the
  // vehicle dies.
  if (e.dead && !dead && !dontkillme) {
    if (anim) anim->setEnabled(false);
    dead = true;
    if (cc) cc->setEnabled(true);
    if (rb) {
      // A kinematic body ignores forces, so this comes before the push. The push points away from
      // the last hit and grows with the distance: 2 units off with a force of 10 gives 20.
      rb->isKinematic = false;
      rb->AddForceAtPosition((transform()->position() - e.lastBulletPos) * e.lastBulletForce, e.lastBulletPos);
    }
  }
}

void EnemyGunner::Seat() {
  dead = false;
  if (cc) cc->setEnabled(false);
  if (!anim) anim = GetComponent<Animator>();
  if (anim) anim->setEnabled(true);
  if (rb) {
    rb->isKinematic = true;
    rb->setVelocity(Vec3(0));
    rb->setAngularVelocity(Vec3(0));
  }
  transform()->setLocalPosition(seatPosition);
  transform()->setLocalRotation(seatRotation);
}

void EnemyGunner::InstantiadBullet() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if ((e.core && e.core->stopFire) || e.dead || !bulletProjector) return;
  if (targeted) bulletProjector->LookAt(targeted->position());
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  if (!combat::Shoot<EnemyArmoredBullet>(objectPooler.get(), ObjectPooler::Pooltype::EnemyArmoredBullet,
                                         "EnemyArmoredBullet", *bulletProjector,
                                         [&e](EnemyArmoredBullet& bullet) { combat::LoadEnemyShot(bullet, e); }))
    return;
  combat::PlayShotSound(objectPooler.get(), transform()->position(), shooting);
}
