/*
 * Splits the cycle between two updates: FixedUpdate walks a placed, living unit that has nothing
 * to shoot and path left to go, while Update halts and fires once either of those ends.
 */
#include "enemies/EnemyFireCycle.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"

using namespace engine;

void EnemyFireCycle::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  if (enemyUnit->healthBarCanvas) enemyUnit->Restart();
  // Set after Restart, so that these values are the ones a respawned unit begins with.
  enemyUnit->magazine = magazineCapacity;
  fireElapsedTime = fireRate;
}

void EnemyFireCycle::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
}

void EnemyFireCycle::FixedUpdate() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (!e.IsPlaced() || e.dead || e.AimAndShoot() || e.LastPointInPath()) return;
  Walk();
}

void EnemyFireCycle::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.dead) return;
  // The last waypoint halts the unit even without a target.
  if (!e.AimAndShoot() && !e.LastPointInPath()) return;
  HaltAndFire(*transform(), HeldByStopFire());
}
