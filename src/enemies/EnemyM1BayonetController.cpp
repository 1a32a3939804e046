/*
 * Runs a charger through search, charge and stab, with unitTarget as the state: while it is unset
 * Update searches, otherwise it charges. A stab or the target's death clears it and the search
 * begins again. Each stab also cuts the speed of the shared EnemyUnit, which a timed routine
 * restores.
 */
#include "enemies/EnemyM1BayonetController.h"

#include "battle/Core.h"
#include "battle/Projectile.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyM1BayonetController);

void EnemyM1BayonetController::Reflect(TypeBuilder<EnemyM1BayonetController>& t) {
  t.field("enemyUnit", &EnemyM1BayonetController::enemyUnit);
  t.field("force", &EnemyM1BayonetController::force);
  t.field("range", &EnemyM1BayonetController::range);
}

// The squared reach of a stab, about 8.66 units.
static constexpr float kReach2 = 75;

void EnemyM1BayonetController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (enemyUnit && enemyUnit->healthBarCanvas) enemyUnit->Restart();
  // A charger taken from the pool may still hold the target of its last life.
  unitTarget = nullptr;
}

void EnemyM1BayonetController::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  anim = GetComponent<Animator>();
}

void EnemyM1BayonetController::SetTargetBool(bool value) {
  if (anim) anim->SetBool("Target", value);
}

void EnemyM1BayonetController::Update() {
  if (!enemyUnit || enemyUnit->dead) return;
  EnemyUnit& e = *enemyUnit;

  // A target that was set and has since been destroyed reads as none, but
  // still counts as charged: it is dropped like a dead one.
  if (!unitTarget.raw()) {
    // After 180 the radius returns to 0, so a full sweep takes 181 frames.
    if (range) range->setRadius(range->radius >= 180 ? 0 : range->radius + 1);
    if (e.units.empty()) return;
    Unit* first = e.units.front().get();
    if (first && first->IsPlaced()) {
      unitTarget = first;
      transform()->LookAt(first->transform()->position());
      return;
    }
    // A destroyed or unplaced unit at the front is dropped, one a frame, so that it can't block
    // the units behind it.
    e.units.erase(e.units.begin());
    return;
  }

  Unit* u = unitTarget.get();
  if (!u || u->IsDead()) {
    SetTargetBool(false);
    unitTarget = nullptr;
    return;
  }
  SetTargetBool(true);
  const Vec3 goal = u->transform()->position();
  Vec3 pos = transform()->position();
  if (!(e.core && e.core->stopAnimation)) {
    // The direction is worked out anew each frame, so a moving unit is followed. At speed 10, a
    // frame of 0.02 s covers 0.2 units.
    pos += math::Normalized(goal - pos) * e.speed * Time::deltaTime();
    transform()->setPosition(pos);
  }
  // Both sides are squared: at 8 units 64 is within reach, at 9 units 81 is not. The test also
  // runs while stopAnimation holds the charger still.
  if (math::SqrMagnitude(pos - goal) < kReach2) {
    u->TakeDamage(e.damage, force, projectile::HitPoint(pos), "Bullet", e.armorPenetration, pos);
    SlowSpeed();
    unitTarget = nullptr;
  }
}

void EnemyM1BayonetController::SlowSpeed() {
  if (!enemyUnit) return;
  // The cut applies to the current speed, so two stabs before recovery take 10 to 2 and then to
  // 0.4.
  enemyUnit->speed *= 0.2f;
  StartRoutine(ReturnSpeed(), "ReturnSpeed");
}

Routine EnemyM1BayonetController::ReturnSpeed() {
  co_await WaitSeconds{3};
  // Setting staticspeed restores the full speed however many cuts came before.
  if (enemyUnit) enemyUnit->speed = enemyUnit->staticspeed;
}
