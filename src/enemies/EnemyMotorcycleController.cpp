/*
 * Moves the motorcycle along its path in FixedUpdate and, in Update, destroys it once its target
 * is the base. OnObjectSpawn readies both the EnemyUnit and the gunner, which may have fallen off
 * in an earlier life.
 */
#include "enemies/EnemyMotorcycleController.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyMotorCucleArmored.h"
#include "enemies/EnemyUnit.h"
#include "forces/Combat.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyMotorcycleController);

void EnemyMotorcycleController::Reflect(TypeBuilder<EnemyMotorcycleController>& t) {
  t.field("enemyUnit", &EnemyMotorcycleController::enemyUnit);
  t.field("explosionsAudio", &EnemyMotorcycleController::explosionsAudio);
  t.field("armored", &EnemyMotorcycleController::armored);
}

void EnemyMotorcycleController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (enemyUnit && enemyUnit->healthBarCanvas) enemyUnit->Restart();
  if (armored) {
    armored->Seat();
    // Seat restores the local pose first, then this replaces the position. The offset follows the
    // world axes: a motorcycle at (10, 0, 5) puts its gunner at (10, 3.04, 5.1).
    armored->transform()->setPosition(transform()->position() + Vec3(0, 3.04f, 0.1f));
  }
}

void EnemyMotorcycleController::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
}

void EnemyMotorcycleController::FixedUpdate() {
  if (enemyUnit && !enemyUnit->dead && !enemyUnit->AimAndShoot()) enemyUnit->GotoPointInPath();
}

void EnemyMotorcycleController::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  // A target with another tag doesn't set off the explosion.
  if (e.dead || e.AimAndShoot() || !e.target || e.target->tag != "Core") return;
  transform()->LookAt(e.target->transform()->position());
  const Vec3 pos = transform()->position();
  combat::PlayShotSound(objectPooler.get(), pos, explosionsAudio);
  // The reward is set to 0 before the damage that kills the motorcycle, so that blowing itself up
  // carries no pay.
  e.moneyValue = 0;
  e.TakeDamage(1000, 100, pos, nullptr, 1000, false);
  // On the base, so that it outlives the motorcycle switched off below.
  if (Core* core = e.core.get(); core && core->gameMode == Core::GameMode::HoldTheLine) core->StartCoreDamage(50);
  gameObject()->SetActive(false);
}
