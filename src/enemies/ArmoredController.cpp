/*
 * Fires the armoured car's bullets and keeps the count of its awake markers. InstantiadBullet aims
 * the projector at the current target, spends a round and asks the pool for a bullet, which takes
 * its values from the EnemyUnit.
 */
#include "enemies/ArmoredController.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyArmoredBullet.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "forces/Combat.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ArmoredController);

void ArmoredController::Reflect(TypeBuilder<ArmoredController>& t) {
  t.field("shooting", &ArmoredController::shooting);
  EnemyFireCycle::Reflect(t);
  t.method("InstantiadBullet", &ArmoredController::InstantiadBullet);
}

void ArmoredController::Awake() {
  EnemyFireCycle::Awake();
  // counted_ keeps a repeated Awake from adding twice, and keeps the destructor of a copy that
  // never woke from subtracting.
  if (!counted_) ++awakeCount_;
  counted_ = true;
}

ArmoredController::~ArmoredController() {
  if (counted_) --awakeCount_;
}

// Sure in the inner third of the range, one in two off within half of it,
// four in five beyond.
static const combat::AccuracyBands kArmoredBands{3, 2, 0.5f, 0.8f};

void ArmoredController::InstantiadBullet() {
  if (!startFiring || !enemyUnit) return;
  SetBool("Attacking", false);
  EnemyUnit& e = *enemyUnit;
  GameObject* target = e.Target();
  if (!target || !bulletProjector) return;
  combat::AimEnemyShot(*bulletProjector, transform()->position(), target->transform()->position(), e.GetRange(),
                       kArmoredBands);
  // The round is spent before the pool is asked, so it is gone even if no bullet comes; the sound
  // is played only after a successful shot.
  e.SubMag(1);
  ObjectPooler* pool = Pool();
  if (!combat::Shoot<EnemyArmoredBullet>(pool, ObjectPooler::Pooltype::EnemyArmoredBullet, "EnemyArmoredBullet",
                                         *bulletProjector,
                                         [&e](EnemyArmoredBullet& bullet) { combat::LoadEnemyShot(bullet, e); }))
    return;
  combat::PlayShotSound(pool, transform()->position(), shooting);
}
