#include "enemies/EnemyFireCycle.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"

using namespace engine;

void EnemyFireCycle::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

ObjectPooler* EnemyFireCycle::Pool() {
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  return objectPooler.get();
}

void EnemyFireCycle::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit) return;
  if (enemyUnit->healthBarCanvas) enemyUnit->Restart();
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
  SetBool("Firing", false);
  e.GotoPointInPath();
  if (dust) dust->SetActive(true);
}

void EnemyFireCycle::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.dead) return;
  if (!e.AimAndShoot() && !e.LastPointInPath()) return;
  if (GameObject* target = e.Target()) transform()->LookAt(target->transform()->position());
  SetBool("Firing", true);
  if (dust) dust->SetActive(false);
  if (e.Magazine() <= 0) {
    Reloading();
  } else if (combat::FireTimer(fireElapsedTime, Time::deltaTime(), fireRate)) {
    fireElapsedTime = 0;
    Fire();
  }
}

void EnemyFireCycle::Fire() {
  Core* core = enemyUnit->core.get();
  if (!bulletProjector || (HeldByStopFire() && core && core->stopFire)) return;
  reloadingElapsedTime = 0;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  startFiring = true;
}

void EnemyFireCycle::Reloading() {
  if (combat::ReloadTimer(reloadingElapsedTime, Time::deltaTime(), relaodingDelay))
    enemyUnit->magazine = magazineCapacity;
}
