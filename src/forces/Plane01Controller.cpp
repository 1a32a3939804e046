/*
 * Update chooses between Cruise and Attack each frame, after Search has had its chance to set
 * myTarget. Cruise climbs, circles or returns to the centre, and arms the plane through Fired and
 * readyToFire once it is at height 90. Attack needs both flags and a target; it ends when the
 * target is gone or nine pairs are spent. Bombs run on their own timer in either state, and a dead
 * unit stops everything.
 */
#include "forces/Plane01Controller.h"

#include "battle/Bomb.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "forces/PlaneAttack.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Plane01Controller);

void Plane01Controller::Reflect(TypeBuilder<Plane01Controller>& t) {
  t.field("speed", &Plane01Controller::speed);
  t.field("timeToFire", &Plane01Controller::timeToFire);
  t.field("bulletProjector01", &Plane01Controller::bulletProjector01);
  t.field("bulletProjector02", &Plane01Controller::bulletProjector02);
  t.field("fireRate", &Plane01Controller::fireRate);
  t.field("RangeRadious", &Plane01Controller::RangeRadious);
  t.field("shooting", &Plane01Controller::shooting);
  t.field("timeToDrop", &Plane01Controller::timeToDrop);
  t.field("bomb", &Plane01Controller::bomb);
  t.field("attackUI", &Plane01Controller::attackUI);
}

void Plane01Controller::Start() {
  waveSpawner = FindObjectOfType<WaveSpawner>();
  unit = GetComponent<Unit>();
  objectPooler = ObjectPooler::Instance;
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  if (GameObject* g = GameObject::FindWithTag("CanvasWorld")) canvas3D = g->transform();
  readyToFire = false;
}

void Plane01Controller::Forward(float amount) { transform()->Translate(Vec3(0, 0, amount)); }

void Plane01Controller::Update() {
  if (!unit || unit->IsDead()) return;
  const float dt = Time::deltaTime();
  plane::LatchOne(upgradesManager.get(), *unit, SpitfireI1, SpitfireI3, timeToFire);
  // The timer advances only in Cruise, so time spent attacking does not count towards the next
  // search.
  if (timeElaped > timeToFire && !myTarget) Search();
  const Vec3 p = transform()->position();
  // This is the height squared, not the way to the target: 2500 stands for height 50, and the 5000
  // in Attack for about 70.7. Falling below 50 keeps the target and the pair count, so the attack
  // goes on after the climb.
  distance = p.y * p.y;
  if (distance < 2500) readyToFire = false;
  const float c = p.x * p.x + (p.y - 90) * (p.y - 90) + p.z * p.z;
  // Kept out of the log file: a warning, not an error.
  Log::Warning("D: " + FormatNumber(c));
  // The two limits are squared distances from (0, 90, 0), about 77.5 and 44.7. Between them the
  // flag keeps its value, so the plane does not flicker between returning and circling at one
  // border.
  if (c > 6000 && !outOfRange) outOfRange = true;
  else if (c < 2000) outOfRange = false;
  if (!myTarget || !readyToFire) Cruise(dt);
  else Attack(dt);
  DropBombs(dt);
}

// Takes the first match in the order physics reports, which need not be the nearest. The timer
// restarts even when nothing is found, so the next try waits the full timeToFire.
void Plane01Controller::Search() {
  for (Collider* c : Physics::OverlapSphere(transform()->position(), RangeRadious)) {
    auto* e = c->gameObject()->GetComponent<EnemyUnit>();
    if (e && !e->dead && e->enemyType != EnemyType::JU87) {
      myTarget = c->transform();
      break;
    }
  }
  timeElaped = 0;
}

void Plane01Controller::Cruise(float dt) {
  timeElaped += dt;
  const float step = static_cast<float>(speed) * dt;
  if (outOfRange) {
    const Vec3 centre(0, 90, 0);
    if (math::SqrMagnitude(centre - transform()->position()) > 1e-6f) transform()->LookAt(centre);
    Forward(step);
  } else if (transform()->position().y >= 90) {
    // Turn and travel share one step, so with angles in degrees the circle has a radius of about
    // 57.3 (180 / pi) at any speed.
    transform()->Rotate(Vec3(0, step, 0));
    Forward(step);
    Fired = true;
    readyToFire = true;
  } else {
    // The climb lifts, advances and pitches the nose up together; at speed 30 and a frame of 0.02
    // s, step is 0.6 and the pitch 1.2.
    transform()->Translate(Vec3(0, step, 0));
    Forward(step);
    transform()->Rotate(Vec3(-2 * step, 0, 0));
  }
}

void Plane01Controller::Attack(float dt) {
  // Update calls this only with myTarget set, so it is read without a check.
  EnemyUnit* e = myTarget->gameObject()->GetComponent<EnemyUnit>();
  const bool alive = e && !e->dead;
  bool ended = false;
  if (Fired && alive) {
    Forward(static_cast<float>(speed) * 0.5f * dt);
    // The nose tracks the target for the first five pairs; pairs six to nine go out along the last
    // heading.
    if (firedBullet <= 4 && math::SqrMagnitude(myTarget->position() - transform()->position()) > 1e-6f)
      transform()->LookAt(myTarget->position());
    plane::UpdateMarker(attackUI.get(), canvas3D.get(), currentAttackUI, myTarget.get());
    firingTimeElapsed += dt;
    if (firingTimeElapsed > fireRate) {
      if (firedBullet < 9) {
        // Too high to fire, the timer is left running, so the first pair leaves as soon as the
        // plane is low enough.
        if (distance < 5000) {
          plane::FirePair(bulletProjector01.get(), bulletProjector02.get(), *unit, upgradesManager.get(), shooting,
                          firedBullet);
          firingTimeElapsed = 0;
        }
      } else {
        ended = true;
      }
    } else if (firedBullet >= 9) {
      // The ninth pair resets the timer, so the next frame normally ends the attack here; a frame
      // longer than fireRate ends it through the branch above.
      ended = true;
    }
  }
  if (!alive) {
    myTarget = nullptr;
    readyToFire = false;
  }
  if (ended) EndAttack(dt);
}

void Plane01Controller::EndAttack(float dt) {
  myTarget = nullptr;
  readyToFire = false;
  // With Fired cleared, no new attack starts until Cruise has brought the plane back to height 90.
  Fired = false;
  firedBullet = 0;
  transform()->Rotate(Vec3(-0.5f * static_cast<float>(speed) * dt, 0, 0));
}

void Plane01Controller::DropBombs(float dt) {
  if (!upgradesManager || !upgradesManager->Owned("SpitfireI4")) return;
  timeToDropElapsedTime += dt;
  if (timeToDropElapsedTime < timeToDrop) return;
  timeToDropElapsedTime = 0;
  if (!bomb) return;
  GameObject* b = Instantiate(bomb.get(), transform()->position(), math::Euler(-90, 0, 0));
  if (auto* c = b->GetComponent<Bomb>()) c->releaser = "Unit";
}

void Plane01Controller::OnTriggerEnter(Collider& other) {
  if (plane::CrashesOn(other)) plane::Crash(*gameObject());
}
