/*
 * Rides the path in FixedUpdate and sets off the explosion in Update. AimAndShoot holds back both:
 * while it returns true, the bomber neither moves nor blows up. The blast, its effect and its
 * sound come before the bomber's own death, and switching the object off comes last.
 */
#include "enemies/BicycleController.h"

#include "battle/ObjectPooler.h"
#include "battle/Projectile.h"
#include "enemies/EnemyUnit.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BicycleController);

void BicycleController::Reflect(TypeBuilder<BicycleController>& t) {
  t.field("enemyUnit", &BicycleController::enemyUnit);
  t.field("radious", &BicycleController::radious);
  t.field("damage", &BicycleController::damage);
  t.field("force", &BicycleController::force);
  t.field("explosionsAudio", &BicycleController::explosionsAudio);
}

void BicycleController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  // Without a health bar canvas, Restart is skipped.
  if (enemyUnit && enemyUnit->healthBarCanvas) enemyUnit->Restart();
}

void BicycleController::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
}

void BicycleController::FixedUpdate() {
  if (enemyUnit && !enemyUnit->dead && !enemyUnit->AimAndShoot()) enemyUnit->GotoPointInPath();
}

void BicycleController::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.dead || e.AimAndShoot() || !e.target || e.target->tag != "Core") return;
  transform()->LookAt(e.target->transform()->position());
  // One position serves the blast, the effect and the sound. The damage is divided by the band
  // number: from 100, band 2 leaves 50 and band 3 about 33.
  const Vec3 pos = transform()->position();
  // Placed or not: a unit still in the player's hand is hurt too.
  projectile::ForEachUnitInBlast(
      pos, radious,
      [&](Unit& u, int band) { u.TakeDamage(damage / static_cast<float>(band), force, pos, "Bullet", e.armorPenetration, pos); },
      3, 1.5f);
  // The pool may not have been there at Start, so it is looked up once more.
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  if (objectPooler) objectPooler->SpawnFromPool("BicycleExplosion", pos + Vec3(0, 6, 0), Quat(1, 0, 0, 0));
  combat::PlayShotSound(objectPooler.get(), pos, explosionsAudio);
  // Zeroed before the fatal hit, so that the bomber's own death finds no money to pay.
  e.moneyValue = 0;
  e.TakeDamage(1000, 100, pos, nullptr, 1000, false);
  gameObject()->SetActive(false);
}
