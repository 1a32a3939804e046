/*
 * Carries out the walking and firing steps shared by the gunner kinds. Walk and HaltAndFire use
 * enemyUnit unchecked, so callers must test it first. HaltAndFire advances the timers and arms a
 * shot, but the bullet itself leaves later, in the kind's InstantiadBullet.
 */
#include "enemies/EnemyGunnerState.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"

using namespace engine;

void EnemyGunnerState::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void EnemyGunnerState::ShowDust(bool value) {
  if (dust) dust->SetActive(value);
}

ObjectPooler* EnemyGunnerState::Pool() {
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  return objectPooler.get();
}

void EnemyGunnerState::Walk() {
  SetBool("Firing", false);
  enemyUnit->GotoPointInPath();
  ShowDust(true);
}

void EnemyGunnerState::HaltAndFire(Transform& self, bool heldByStopFire, const std::vector<std::string>& reloadClips) {
  EnemyUnit& e = *enemyUnit;
  if (GameObject* target = e.Target()) self.LookAt(target->transform()->position());
  SetBool("Firing", true);
  ShowDust(false);
  // Depending on the elapsed time, fireRate and the rounds left, a call reloads, arms a shot or
  // waits. Nothing here takes a round from the magazine; that is left to the code that fires.
  switch (combat::EnemyFireTurn(fireElapsedTime, Time::deltaTime(), fireRate, e.magazine)) {
    case combat::Turn::Reload:
      combat::EnemyReload(e, reloadingElapsedTime, Time::deltaTime(), relaodingDelay, magazineCapacity, reloadClips);
      break;
    case combat::Turn::Shoot: {
      const Core* core = e.core.get();
      // The hold-fire flag counts only for kinds that pass heldByStopFire, and a unit without a
      // Core is not held.
      combat::ArmEnemyShot(anim.get(), static_cast<bool>(bulletProjector), heldByStopFire && core && core->stopFire,
                           reloadingElapsedTime, startFiring);
      break;
    }
    case combat::Turn::Wait:
      break;
  }
}
