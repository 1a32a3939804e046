/*
 * Drives a one-way bomber: Update re-picks the nearest listed enemy, moves toward it and, once
 * within 0.1 of it, sets off a blast and deactivates the object. Nothing happens until the sibling
 * Unit is placed, alive and has enemies listed. That enemies list is shared with the Unit, and
 * both ClosestEnemy and Update prune it. The GoAway routine reaches Update only through the goAway
 * flag, which feeds the heading and holds off the final snap onto the target.
 */
#include "forces/UnitBicycleController.h"

#include "battle/ObjectPooler.h"
#include "battle/Projectile.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitBicycleController);

void UnitBicycleController::Reflect(TypeBuilder<UnitBicycleController>& t) {
  t.field("minePrefab", &UnitBicycleController::minePrefab);
  t.field("radious", &UnitBicycleController::radious);
  t.field("damage", &UnitBicycleController::damage);
  t.field("force", &UnitBicycleController::force);
  t.field("speed", &UnitBicycleController::speed);
  t.field("explosionsAudio", &UnitBicycleController::explosionsAudio);
}

// The keys are read once, when the bomber is made for the player's hand.
void UnitBicycleController::Start() {
  unit = GetComponent<Unit>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  UpgradesManager* um = upgradesManager.get();
  if (um && um->Owned("BicycleI0")) speed += speed * 0.3f;
  if (um && um->Owned("BicycleI1") && unit) {
    // The bonus is cut to a whole number: 90 gains 31, not 31.5, and becomes 121. Health is then
    // filled to the new maximum.
    unit->maxHealth += static_cast<int>(unit->maxHealth * 0.35f);
    unit->health = static_cast<float>(unit->maxHealth);
  }
  if (um && um->Owned("BicycleI3")) radious += radious * 0.5f;
  objectPooler = ObjectPooler::Instance;
}

void UnitBicycleController::ClosestEnemy() {
  const int best = combat::NearestEntry(unit->enemies, transform()->position());
  if (best < 0) return;
  GameObject* g = unit->enemies[best].get();
  // An inactive entry is dropped from the list, and myTarget keeps its earlier value for this
  // frame.
  if (g->activeInHierarchy()) myTarget = g->transform();
  else unit->RemoveEnemy(g);
}

void UnitBicycleController::Update() {
  if (!unit || !unit->IsPlaced() || unit->IsDead() || unit->EnemiesCount() <= 0) return;
  if (!myTarget) {
    if (GameObject* first = combat::TakeFirstEntry(unit->enemies)) myTarget = first->transform();
    return;
  }
  ClosestEnemy();
  GameObject* target = myTarget ? myTarget->gameObject() : nullptr;
  // A dead target must leave the list too, or the next frames would pick it again.
  if (!target || combat::IsDeadEnemy(target)) {
    if (target) unit->RemoveEnemy(target);
    myTarget = nullptr;
    return;
  }
  Transform* t = transform();
  const Vec3 targetPos = myTarget->position();
  const Vec3 d = targetPos - t->position();
  // With both positions equal there is no direction to face, so the rotation is kept.
  if (math::SqrMagnitude(d) > 1e-12f) t->LookAt(targetPos);
  rayStartPos = t->position() + Vec3(0, 2, 0);
  if (combat::WallAhead(*t)) StartRoutine(GoAway(), "GoAway");
  const Vec3 heading = combat::RunnerHeading(*t, targetPos, goAway);
  const float step = speed * Time::deltaTime();
  // A step longer than what is left reaches the target: it must not carry
  // the bomber past it, frame after frame.
  if (!goAway && math::Distance(t->position(), targetPos) <= step) {
    t->setPosition(targetPos);
  } else if (math::SqrMagnitude(heading) > 1e-12f) {
    t->setPosition(t->position() + math::Normalized(heading) * step);
  }
  // Measured after the move, so a snap bursts in the same frame: at speed 10 and a 0.05 s frame
  // the step is 0.5, and a target 0.4 away is reached at once.
  if (math::Distance(t->position(), myTarget->position()) <= 0.1f) Explode();
}

// Switches the bomber off without killing it: no death effects, and the
// unit count stays as it was.
void UnitBicycleController::Explode() {
  const Vec3 here = transform()->position();
  Unit* self = unit.get();
  const int penetration = self ? self->armorPenetration : 0;
  projectile::ForEachEnemyInBlast(
      here, radious,
      [&](EnemyUnit& e, int band) {
        // Damage is divided by the band number: of the default 100, band 2 takes 50 and band 3
        // about 33.
        e.TakeDamage(damage / static_cast<float>(band), force, here, self, penetration, true);
        e.Stun(2);
      },
      3, 1.5f);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (pool) pool->SpawnFromPool("BicycleExplosion", here + Vec3(0, 6, 0), Quat(1, 0, 0, 0));
  combat::PlayShotSound(pool, here, explosionsAudio);
  if (upgradesManager && upgradesManager->Owned("BicycleI2"))
    for (float yaw : {-45.f, -90.f}) combat::ThrowMine(minePrefab.get(), here, yaw, 3, false);
  gameObject()->SetActive(false);
}

Routine UnitBicycleController::GoAway() {
  goAway = true;
  co_await WaitSeconds{0.8f};
  goAway = false;
}
