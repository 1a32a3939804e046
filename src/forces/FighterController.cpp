/*
 * Flies the plane and runs its attacks as one loop. Update counts a search timer, picks a target
 * once it runs out, and hands that target to MoveForward, which moves the plane, checks the line
 * to the target and sets the rotation. Firing is reached from there on frames where the sphere
 * cast hits, and EndAttack clears the state once nine bullets are spent. The fields myTarget,
 * attacking and inSight carry the phase of the attack from one frame to the next.
 */
#include "forces/FighterController.h"

#include <cmath>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "forces/PlaneAttack.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FighterController);

void FighterController::Reflect(TypeBuilder<FighterController>& t) {
  t.field("flySpeed", &FighterController::flySpeed);
  t.field("yawAmount", &FighterController::yawAmount);
  t.field("timeToFire", &FighterController::timeToFire);
  t.field("shooting", &FighterController::shooting);
  t.field("fireRate", &FighterController::fireRate);
  t.field("RangeRadious", &FighterController::RangeRadious);
  t.field("attackUI", &FighterController::attackUI);
  t.field("enemyLayerMask", &FighterController::enemyLayerMask);
  t.field("bulletProjector01", &FighterController::bulletProjector01);
  t.field("bulletProjector02", &FighterController::bulletProjector02);
  t.field("maxPitch", &FighterController::maxPitch);
  t.field("maxRoll", &FighterController::maxRoll);
}

void FighterController::Start() {
  objectPooler = ObjectPooler::Instance;
  waveSpawner = FindObjectOfType<WaveSpawner>();
  unit = GetComponent<Unit>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  if (GameObject* g = GameObject::FindWithTag("CanvasWorld")) canvas3D = g->transform();
  readyToFire = false;
  // 1 or 2, each as likely.
  moveDir = Random::Range(1, 3) == 1;
}

void FighterController::Update() {
  if (!unit || unit->IsDead()) return;
  const Core* core = unit->core ? unit->core.get() : Core::instance;
  if (core && core->stopAnimation) return;
  plane::LatchOne(upgradesManager.get(), *unit, SpitfireI1, SpitfireI3, timeToFire);
  const Vec3 here = transform()->position();
  // A full timer below height 80 satisfies neither branch, so the search waits until the climb in
  // MoveForward has reached 80.
  if (timeToFire < timeElaped && !myTarget && here.y >= 80) {
    for (Collider* c : Physics::OverlapSphere(here, RangeRadious)) {
      auto* e = c->gameObject()->GetComponent<EnemyUnit>();
      // Distances are compared squared: an enemy 200 away gives 40000 and passes, one 150 away
      // gives 22500 and is left alone. The first match wins, which need not be the nearest.
      if (e && !e->dead && e->enemyType != EnemyType::JU87 &&
          math::SqrMagnitude(c->transform()->position() - here) > 35000) {
        myTarget = c->transform();
        break;
      }
    }
    // Reset even when the scan finds nothing, so the next scan, or the one after a lost target,
    // comes only after a full wait.
    timeElaped = 0;
  } else if (timeElaped <= timeToFire && !myTarget) {
    // Clears the flag that MoveForward leaves set when it drops a dead target; while it is set,
    // the plane would not climb back to 80.
    attacking = false;
    timeElaped += Time::deltaTime();
  }
  MoveForward(myTarget.get());
}

void FighterController::MoveForward(Transform* target) {
  const float dt = Time::deltaTime();
  Transform* t = transform();
  t->Translate(Vec3(0, 0, flySpeed * dt));
  float h = Input::GetAxis("Horizontal");
  float p = Input::GetAxis("Vertical");
  if (!target) h = moveDir ? -0.5f : 0.5f;
  else attacking = true;
  const Vec3 here = t->position();
  if (!attacking && here.y < 80) p = -1;
  if (attacking && target) {
    const Vec3 to = target->position() - here;
    RaycastHit hit;
    if (!Physics::Raycast(here, to, hit, 5000, enemyLayerMask)) {
      auto* e = target->gameObject()->GetComponent<EnemyUnit>();
      if (e && e->dead) myTarget = nullptr;
    } else if (GameObject* g = hit.gameObject();
               g->CompareTag("Block") || g->CompareTag("HitMetal") || g->CompareTag("HitConcrete")) {
      // The view is blocked.
    } else {
      Vec3 aim = to;
      // Until the plane is lined up only the heading counts, so the height difference is left out
      // of the angle test. Once inSight is set, the half-pitch dive replaces the turn.
      if (!inSight) {
        aim.y = 0;
      } else {
        h = 0;
        p = 0.5f;
      }
      if (math::Angle(aim, t->forward()) < 6) {
        p = 0;
        inSight = true;
      } else if (here.y <= 38) {
        myTarget = nullptr;
        inSight = false;
        attacking = false;
      } else if (inSight) {
        RaycastHit reach;
        // A hit limits the next cast to its own distance, and a miss opens it to 100 again for the
        // following frame.
        if (Physics::SphereCast(here, 30, to, reach, currentHitDistance, enemyLayerMask)) {
          currentHitDistance = reach.distance;
          Firing();
        } else {
          currentHitDistance = 100;
        }
      } else {
        h = h >= 0 ? 0.5f : -0.5f;
      }
    }
  }
  // Only yaw builds up over frames; pitch and bank are worked out afresh from p and h. With the
  // defaults, h at 0.5 turns 60 degrees a second with a bank of -20, and p at 0.5 gives a pitch of
  // 15.
  yaw += h * yawAmount * dt;
  auto sign = [](float v) { return v < 0 ? -1.f : 1.f; };
  const float pitch = maxPitch * std::min(std::fabs(p), 1.f) * sign(p);
  const float bank = -sign(h) * maxRoll * std::min(std::fabs(h), 1.f);
  t->setLocalRotation(math::Euler(pitch, yaw, bank));
}

void FighterController::Firing() {
  if (!myTarget) return;
  plane::UpdateMarker(attackUI.get(), canvas3D.get(), currentAttackUI, myTarget.get());
  firingTimeElapsed += Time::deltaTime();
  // fireRate is a gap in seconds, not a frequency, and its timer advances only on frames that call
  // Firing. The unit is dereferenced below without a check, because Update has already returned if
  // it is null.
  if (firingTimeElapsed > fireRate && firedBullet < 9) {
    if (bulletProjector01) bulletProjector01->LookAt(myTarget->position());
    if (bulletProjector02) bulletProjector02->LookAt(myTarget->position() + Vec3(2, 0, 0));
    firingTimeElapsed = 0;
    plane::FirePair(bulletProjector01.get(), bulletProjector02.get(), *unit, upgradesManager.get(), shooting,
                    firedBullet);
  }
  if (firedBullet >= 9) EndAttack();
}

void FighterController::EndAttack() {
  myTarget = nullptr;
  readyToFire = false;
  attacking = false;
  inSight = false;
  firedBullet = 0;
}

void FighterController::OnTriggerEnter(Collider& other) {
  if (plane::CrashesOn(other)) plane::Crash(*gameObject());
}
