/*
 * Flies the attack plane through its trip in stages: FixedUpdate moves it along the path, Update
 * takes over once EnemyUnit::AimAndShoot reports a target, and EndTrip climbs away after the
 * volleys or at the path's end. Fired parts the approach from the attack and is cleared again only
 * on spawn. The controller's own dead flag follows the unit's and hands the later frames to Die.
 * Both ways out end in KillUnpaid.
 */
#include "enemies/EnemyPlaneAttackController.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyPlaneAttackBullet.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/Time.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyPlaneAttackController);

void EnemyPlaneAttackController::Reflect(TypeBuilder<EnemyPlaneAttackController>& t) {
  t.field("enemyUnit", &EnemyPlaneAttackController::enemyUnit);
  t.field("bulletProjector01", &EnemyPlaneAttackController::bulletProjector01);
  t.field("bulletProjector02", &EnemyPlaneAttackController::bulletProjector02);
  t.field("magazineCapacity", &EnemyPlaneAttackController::magazineCapacity);
  t.field("fireRate", &EnemyPlaneAttackController::fireRate);
}

void EnemyPlaneAttackController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  // EnemyUnit::Start fills healthBarCanvas, so a first spawn that comes before it skips Restart.
  if (enemyUnit->healthBarCanvas) enemyUnit->Restart();
  enemyUnit->magazine = magazineCapacity;
  firedBullet = 0;
  Fired = false;
  dead = false;
}

void EnemyPlaneAttackController::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
  firedBullet = 0;
}

void EnemyPlaneAttackController::FixedUpdate() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  // Once Fired is set the path is not taken up again in this life, even if the target is lost.
  if (!e.placed || e.dead || e.AimAndShoot() || Fired) return;
  if (!e.LastPointInPath()) e.GotoPointInPath();
}

void EnemyPlaneAttackController::Update() {
  // Tested before the freeze, so a plane shot down goes on falling while stopAnimation holds the
  // living ones.
  if (dead) {
    Die();
    return;
  }
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  const bool frozen = e.core && e.core->stopAnimation;
  if (!e.placed || e.dead || frozen) {
    if (e.dead) dead = true;
    return;
  }
  if (!e.AimAndShoot()) {
    if (e.LastPointInPath() || Fired) EndTrip();
    return;
  }
  const float speed = e.speed;
  transform()->setPosition(transform()->position() + transform()->forward() * (0.8f * speed * Time::deltaTime()));
  if (!Fired) {
    Fired = true;
    if (e.target) transform()->LookAt(e.target->transform()->position());
  }
  if (!e.target) return;
  firingTimeElapsed += Time::deltaTime();
  // Counts 0 to 6 give a volley each, seven in all; from a zero timer and a fireRate of 0.5 the
  // last comes just after 3.5 seconds. The magazine is not spent here, so firedBullet alone ends
  // the attack.
  if (firingTimeElapsed > fireRate && firedBullet <= 6) {
    Volley();
    return;
  }
  if (firedBullet >= 7) {
    if (!e.units.empty()) e.units.erase(e.units.begin());
    EndTrip();
  }
}

void EnemyPlaneAttackController::Volley() {
  firingTimeElapsed = 0;
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  EnemyUnit& e = *enemyUnit;
  for (Transform* muzzle : {bulletProjector01.get(), bulletProjector02.get()}) {
    if (!muzzle || !objectPooler) continue;
    // A missing pool gives nothing back; that muzzle fires nothing.
    if (auto* b = objectPooler->SpawnAs<EnemyPlaneAttackBullet>(ObjectPooler::Pooltype::EnemyPlaneAttackBullet,
                                                                "EnemyPlaneAttackBullet", muzzle->position(),
                                                                muzzle->rotation())) {
      b->SetSpeed(e.bulletSpeed);
      b->SetDamage(e.damage);
      b->SetSoldierTag(&e);
    }
    objectPooler->SpawnFromPool("MuzzleFlash", muzzle->position(), muzzle->rotation());
  }
  // Counted even when the pool gave no bullet, so the plane still leaves after seven tries.
  firedBullet += 1;
}

void EnemyPlaneAttackController::EndTrip() {
  const float speed = enemyUnit ? enemyUnit->speed : 0;
  const float dt = Time::deltaTime();
  Transform* t = transform();
  // At speed 20 after an attack the nose lifts by 24 and the plane flies 30 units a second; from
  // height 100 up the pitch holds.
  if (t->position().y < 100) t->Rotate(Vec3(1, 0, 0), -(Fired ? 1.2f * speed : speed) * dt, Space::Self);
  t->setPosition(t->position() + t->forward() * ((Fired ? 1.5f * speed : speed) * dt));
  if (t->position().y > 140) KillUnpaid();
}

void EnemyPlaneAttackController::Die() {
  Transform* t = transform();
  const Vec3 e = t->eulerAngles();
  t->setEulerAngles(Vec3(50, e.y, e.z));
  // With the nose 50 down, 30 units a second sinks about 23 (30 x sin 50), so a plane hit at
  // height 97 needs some four seconds to reach 5. EnemyUnit's waitAfterDie runs meanwhile and also
  // switches the object off.
  t->setPosition(t->position() + t->forward() * (30.f * Time::deltaTime()));
  if (t->position().y < 5 && enemyUnit && enemyUnit->dead) {
    if (!objectPooler) objectPooler = ObjectPooler::Instance;
    if (objectPooler) objectPooler->SpawnFromPool("BombExplosion", t->position() + Vec3(0, 6, 0), Quat(1, 0, 0, 0));
    KillUnpaid();
  }
}

void EnemyPlaneAttackController::KillUnpaid() {
  if (enemyUnit) {
    // Zeroed before the damage, so the kill has no money to pay; EnemyUnit::Restart puts the
    // template's value back.
    enemyUnit->moneyValue = 0;
    enemyUnit->TakeDamage(1000, 100, transform()->position(), nullptr, 1000, false);
  }
  gameObject()->SetActive(false);
}
