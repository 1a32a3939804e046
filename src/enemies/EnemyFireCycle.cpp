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
  switch (combat::EnemyFireTurn(fireElapsedTime, Time::deltaTime(), fireRate, e.magazine)) {
    case combat::Turn::Reload:
      combat::EnemyReload(e, reloadingElapsedTime, Time::deltaTime(), relaodingDelay, magazineCapacity);
      break;
    case combat::Turn::Shoot: {
      Core* core = e.core.get();
      combat::ArmEnemyShot(anim.get(), static_cast<bool>(bulletProjector), HeldByStopFire() && core && core->stopFire,
                           reloadingElapsedTime, startFiring);
      break;
    }
    case combat::Turn::Wait:
      break;
  }
}
