/*
 * Moves the enemy vehicles, ends them and unloads their passengers. FixedUpdate drives along the
 * path or straight at the core, and Update decides when the vehicle destroys itself, which the big
 * tank leaves out. SelfDestruct only deals the fatal hit; Explode shows the blast and starts
 * SpawnWave, which unloads and at last switches the vehicle off. The first entry of units matters
 * throughout: its type decides whether the vehicle charges, and it is the template for the
 * passengers.
 */
#include "enemies/EnemyCarController.h"

#include <algorithm>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/BigTank_MG.h"
#include "enemies/EnemyUnit.h"
#include "enemies/HoldSpawner.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyCarController);

void EnemyCarController::Reflect(TypeBuilder<EnemyCarController>& t) {
  t.field("enemyUnit", &EnemyCarController::enemyUnit);
  t.field("explosionsAudio", &EnemyCarController::explosionsAudio);
  t.field("units", &EnemyCarController::units);
  t.field("unitCount", &EnemyCarController::unitCount);
  t.field("speed", &EnemyCarController::speed);
  t.field("damagedSoldier", &EnemyCarController::damagedSoldier);
}

void EnemyCarController::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (!enemyUnit || !enemyUnit->healthBarCanvas) return;
  enemyUnit->Restart();
  // A big tank's turret gunner that fell off in an earlier life sits again.
  if (enemyUnit->enemyType == EnemyType::BigTank)
    for (BigTank_MG* mg : gameObject()->GetComponentsInChildren<BigTank_MG>(true)) {
      mg->Seat();
      // Targets listed in the earlier life would otherwise carry over into this one.
      mg->units.clear();
    }
}

void EnemyCarController::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
  GameObject* w = GameObject::FindWithTag("WaveSpawner");
  // This stays null when the director is a HoldSpawner, which DirectorPathCount looks for by
  // itself.
  waveSpawner = w ? w->GetComponent<WaveSpawner>() : nullptr;
  GameObject* c = GameObject::FindWithTag("Core");
  core = c ? c->transform() : nullptr;
}

// Only the first template counts. With an empty list or a lost template the vehicle keeps to its
// path.
bool EnemyCarController::Charges() const {
  return !units.empty() && units[0] && units[0]->enemyType == EnemyType::M1Bayonet;
}

void EnemyCarController::FixedUpdate() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.enemyType == EnemyType::BigTank) {
    if (!e.dead && !e.AimAndShoot()) e.GotoPointInPath();
    return;
  }
  if (Charges()) {
    // Dead or alive, past the path and the hold-move flag.
    if (!core) return;
    // The core's height is left out, so the goal lies at y 0.
    const Vec3 goal(core->position().x, 0, core->position().z);
    transform()->LookAt(goal);
    const Vec3 pos = transform()->position();
    const Vec3 dir = math::Normalized(goal - pos);
    // While stopAnimation is set, the vehicle still turns to the goal but does not advance.
    if (e.core && e.core->stopAnimation) return;
    // The pace is the EnemyUnit's speed; this class's own speed sets how fast LookAt turns.
    transform()->setPosition(pos + dir * e.speed * Time::deltaTime());
    return;
  }
  if (!e.dead && !e.AimAndShoot()) e.GotoPointInPath();
}

void EnemyCarController::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.enemyType == EnemyType::BigTank) return;
  if (Charges()) {
    // The distance is squared, so 3000 means a radius of about 55. Height counts here, as the
    // core's real position is used.
    if (core && math::SqrMagnitude(transform()->position() - core->position()) < 3000) SelfDestruct();
    return;
  }
  if (e.dead || e.AimAndShoot() || !e.target) return;
  // The run ends at the core, or from waypoint index 10 on if e.units is empty. That list belongs
  // to the EnemyUnit and is not the list of passenger templates.
  if (e.target->tag == "Core" || (e.pathCount >= 10 && e.units.empty())) {
    StartRotating();
    SelfDestruct();
  }
}

// Paid and counted like any kill; a dead vehicle is not killed again.
void EnemyCarController::SelfDestruct() { enemyUnit->TakeDamage(1000, 0, Vec3(0), nullptr, 1000, true); }

void EnemyCarController::StartRotating() {
  // A turn still running is stopped first, so that two routines don't pull at the same rotation.
  if (lookCoroutine) StopRoutine(lookCoroutine);
  lookCoroutine = StartRoutine(LookAt(), "LookAt");
}

Routine EnemyCarController::LookAt() {
  if (!enemyUnit || !enemyUnit->target) co_return;
  const Vec3 to = enemyUnit->target->transform()->position() - transform()->position();
  // A zero vector gives no direction to look along.
  if (math::SqrMagnitude(to) == 0) co_return;
  const Quat goal = math::LookRotation(to);
  float t = 0;
  while (t < 1) {
    // Each step covers the fraction t of the turn that is left, so the turn starts gently and
    // speeds up. At speed 1 it lasts about a second, at speed 2 half of one; speed must be above 0
    // for the loop to end.
    transform()->setRotation(math::Slerp(transform()->rotation(), goal, t));
    t += Time::deltaTime() * speed;
    co_await NextFrame{};
  }
}

void EnemyCarController::OnTriggerEnter(Collider& other) {
  if (!other.gameObject()->CompareTag("Unit") || !damagedSoldier || !enemyUnit) return;
  Unit* u = other.gameObject()->GetComponent<Unit>();
  // Bicycles and units still in the player's hand are not run over.
  if (!u || u->unitWeapon == UnitWeapon::Bicycle || !u->IsPlaced()) return;
  const Vec3 pos = transform()->position();
  u->TakeDamage(1000, 200, pos, "Bullet", enemyUnit->armorPenetration, pos);
}

void EnemyCarController::Explode(int pathSelecter, int pathCount) {
  // The vehicle has to stay active while this routine unloads; the routine itself switches it off
  // at the end.
  StartRoutine(SpawnWave(pathSelecter, pathCount), "SpawnWave");
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  const Vec3 pos = transform()->position();
  if (objectPooler) objectPooler->SpawnFromPool("BicycleExplosion", pos + Vec3(0, 3, 0), Quat(1, 0, 0, 0));
  combat::PlayShotSound(objectPooler.get(), pos, explosionsAudio);
}

int EnemyCarController::DirectorPathCount() const {
  if (waveSpawner) return static_cast<int>(waveSpawner->spawnPoints.size());
  GameObject* w = GameObject::FindWithTag("WaveSpawner");
  if (auto* hold = w ? w->GetComponent<HoldSpawner>() : nullptr) return static_cast<int>(hold->spawnPoints.size());
  return 0;
}

Routine EnemyCarController::SpawnWave(int pathSelecter, int pathCount) {
  const int p = pathSelecter;
  for (int i = 1;; ++i) {
    // Without a passenger template there is nobody to unload.
    EnemyUnit* passenger = units.empty() ? nullptr : units[0].get();
    // Checked again for each passenger, since the template may vanish during the wait. With
    // unitCount 3, passengers come at i = 1, 2 and 3, and i = 4 ends the routine.
    if (i > unitCount || !passenger) {
      gameObject()->SetActive(false);
      co_return;
    }
    const Vec3 pos = transform()->position();
    const bool bayonet = passenger->enemyType == EnemyType::M1Bayonet;
    // Passengers stand in a row, 2, 4 and 6 along x for the first three, with the side in z chosen
    // by the path number. A bayonet passenger appears right above the vehicle.
    const Vec3 at = bayonet ? pos + Vec3(0, 3, 0) : pos + Vec3(2.f * i, 3, p > 32 ? 20.f : -20.f);
    GameObject* copy = Instantiate(passenger->gameObject(), at, Quat(1, 0, 0, 0));
    auto* e = copy->GetComponent<EnemyUnit>();
    if (bayonet) {
      // Only bayonet passengers are added to the wave spawner's counts and list.
      if (WaveSpawner* w = waveSpawner.get()) {
        w->bayonet += 1;
        w->totalEnemy += 1;
        w->totalEnemyInstantiate += 1;
        w->instantiatedEnemy.emplace_back(copy);
      }
    } else {
      e->nameType = "M1Car";
    }
    if (e->paths.empty())
      if (int n = DirectorPathCount(); n > 0) e->MakePaths(n);
    e->landing = true;
    // Passengers spread over lower path numbers: from path 10 they get 9, 8 and 7. The max keeps
    // the result at 1 or more, and a path below 4 is passed on unchanged.
    e->pathSelecter = p < 4 ? p : std::max(1, p - i);
    e->SetPathCount(pathCount - 1);
    // The wait runs on real time, so stopped game time does not hold up the unloading.
    co_await WaitRealtime{0.33333334f};
  }
}
