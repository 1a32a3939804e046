/*
 * Runs a melee charger through a repeating cycle: pick the nearest listed enemy near the ground,
 * run at it, stab it, forget it and pick again while slowed. Update drives the cycle and, with
 * ClosestEnemy, prunes the Unit's shared enemies list. speed is the live value: Stab and SlowSpeed
 * cut it to a fifth, and ReturnSpeed later sets it to staticSpeed. A stab also costs the charger
 * health, so its own attack can end the cycle.
 */
#include "forces/UnitM1BayonetController.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "battle/Projectile.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitM1BayonetController);

void UnitM1BayonetController::Reflect(TypeBuilder<UnitM1BayonetController>& t) {
  t.field("force", &UnitM1BayonetController::force);
  t.field("staticSpeed", &UnitM1BayonetController::staticSpeed);
  t.field("speed", &UnitM1BayonetController::speed);
  // Registered by name; no other method of this class calls it.
  t.method("SlowSpeed", &UnitM1BayonetController::SlowSpeed);
}

void UnitM1BayonetController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void UnitM1BayonetController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  UpgradesManager* um = upgradesManager.get();
  // Lasts until the first restore after a stab.
  if (um && um->Owned("BayonetI0")) speed += speed * 0.3f;
  if (um && um->Owned("BayonetI1") && unit) {
    unit->maxHealth += static_cast<int>(unit->maxHealth * 0.3f);
    unit->ResetHealth();
  }
  objectPooler = ObjectPooler::Instance;
}

// The nearest entry below height 10 (enemies still in the air are passed
// over); false when there is none.
bool UnitM1BayonetController::ClosestEnemy() {
  const int best = combat::NearestEntry(unit->enemies, transform()->position(),
                                        [](GameObject& g) { return g.transform()->position().y < 10; });
  if (best < 0) return false;
  GameObject* g = unit->enemies[best].get();
  // Dropping an inactive entry still returns true, and myTarget keeps its earlier value.
  if (g->activeInHierarchy()) myTarget = g->transform();
  else unit->RemoveEnemy(g);
  return true;
}

void UnitM1BayonetController::Update() {
  if (!unit || !unit->IsPlaced() || unit->IsDead()) return;
  if (unit->EnemiesCount() <= 0) {
    SetBool("Target", false);
    return;
  }
  // A first target only gets stored; the run starts on a later frame, after ClosestEnemy has
  // applied the height limit.
  if (!myTarget) {
    if (GameObject* first = combat::TakeFirstEntry(unit->enemies)) myTarget = first->transform();
    SetBool("Target", false);
    return;
  }
  // With no listed enemy below height 10 the charger neither turns nor moves.
  if (!ClosestEnemy()) return;
  SetBool("Target", true);
  GameObject* target = myTarget ? myTarget->gameObject() : nullptr;
  if (!target || combat::IsDeadEnemy(target)) {
    if (target) unit->RemoveEnemy(target);
    myTarget = nullptr;
    return;
  }
  Transform* t = transform();
  const Vec3 targetPos = myTarget->position();
  if (math::SqrMagnitude(targetPos - t->position()) > 1e-12f) t->LookAt(targetPos);
  rayStartPos = t->position() + Vec3(0, 2, 0);
  if (combat::WallAhead(*t)) StartRoutine(GoAway(), "GoAway");
  const Vec3 heading = combat::RunnerHeading(*t, targetPos, goAway);
  const Core* core = unit->core.get();
  if (!(core && core->stopAnimation) && math::SqrMagnitude(heading) > 1e-12f)
    t->setPosition(t->position() + math::Normalized(heading) * (speed * Time::deltaTime()));
  // The stab comes while frozen too.
  if (math::SqrMagnitude(myTarget->position() - t->position()) < 75) Stab();
}

// Update calls this within a squared distance of 75, about 8.7 units, with unit and myTarget
// already checked, so neither is tested here.
void UnitM1BayonetController::Stab() {
  Transform* target = myTarget.get();
  EnemyUnit* e = target->gameObject()->GetComponent<EnemyUnit>();
  const Vec3 here = transform()->position();
  Unit& u = *unit;
  if (e) e->TakeDamage(120, force, here, &u, u.armorPenetration, true);
  // Cuts multiply: 10 becomes 2, and a second cut before the restore gives 0.4.
  speed *= 0.2f;
  StartRoutine(ReturnSpeed(), "ReturnSpeed");
  // An enemy with damage 40 deals 10 back, before armour.
  if (e) u.TakeDamage(e->damage * 0.25f, force, projectile::HitPoint(here), "Bullet", e->armorPenetration, here);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (pool) pool->SpawnFromPool("BayonetHit", target->position(), target->rotation());
  // Cleared last, since the hit effect still needs the target. A surviving enemy stays listed and
  // can be picked again.
  myTarget = nullptr;
}

void UnitM1BayonetController::SlowSpeed() {
  speed *= 0.2f;
  StartRoutine(ReturnSpeed(), "ReturnSpeed");
}

Routine UnitM1BayonetController::ReturnSpeed() {
  co_await WaitSeconds{3};
  // Assigned, not scaled back, so any number of cuts ends at the same value.
  speed = staticSpeed;
}

Routine UnitM1BayonetController::GoAway() {
  goAway = true;
  co_await WaitSeconds{0.8f};
  goAway = false;
}
