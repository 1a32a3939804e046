/*
 * Controls a bazooka soldier that can engage both ground enemies and aircraft. FireControl gets a
 * target, through StepTarget and ClosestEnemy when ground enemies are in range or straight from
 * the plane list otherwise, and Aim then decides between shooting, reloading and waiting. Fire
 * only raises flags; the animation later calls InstantiadBullet, which spends the round, launches
 * the rocket with its upgrades, throws out the shell and plays the sound. The magazine and both
 * target lists belong to Unit, so the unit must be there before any of this runs.
 */
#include "forces/UnitBazController.h"

#include <algorithm>

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "forces/Combat.h"
#include "forces/USBazBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitBazController);

void UnitBazController::Reflect(TypeBuilder<UnitBazController>& t) {
  t.field("shell", &UnitBazController::shell);
  t.field("shellProjector", &UnitBazController::shellProjector);
  t.field("bulletProjector", &UnitBazController::bulletProjector);
  t.field("magazineCapacity", &UnitBazController::magazineCapacity);
  t.field("relaodingDelay", &UnitBazController::relaodingDelay);
  t.field("sound", &UnitBazController::sound);
  t.method("InstantiadBullet", &UnitBazController::InstantiadBullet);
}

namespace {
// Uses the global pool if the reference taken in Start is empty, for instance because the pool
// didn't exist then.
ObjectPooler* Pool(const Ref<ObjectPooler>& p) { return p ? p.get() : ObjectPooler::Instance; }

// Lets the callers skip the null test: without a manager no upgrade is owned.
bool Owned(UpgradesManager* um, const char* key) { return um && um->Owned(key); }
}  // namespace

void UnitBazController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void UnitBazController::Start() {
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  myTarget = nullptr;
  const int children = transform()->childCount();
  // Relies on the range collider being on the last child. Without it the range is 0, and that
  // value goes into the aim calculation.
  SphereCollider* range =
      children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>() : nullptr;
  rangeRadious = range ? range->radius * 2 : 0;
  objectPooler = ObjectPooler::Instance;
  if (!unit) return;
  unit->FillMag(magazineCapacity);
  // Begins with a full interval already counted, so the first shot doesn't have to wait for one.
  fireElapsedTime = unit->fireRate;
  if (Owned(upgradesManager.get(), "BazookaI4")) {
    // One fifth more, with the fraction dropped: 99 gains 19 and becomes 118. Setting health too
    // keeps the soldier at full strength.
    unit->maxHealth += static_cast<int>(0.2f * unit->maxHealth);
    unit->health = static_cast<float>(unit->maxHealth);
  }
}

void UnitBazController::Update() {
  if (!unit) return;
  if (unit->placed) {
    UpgradesManager* um = upgradesManager.get();
    if (combat::LatchFirst(um, {{"BazookaI0", &BazookaI0},
                                {"BazookaI1", &BazookaI1},
                                {"BazookaI2", &BazookaI2},
                                {"BazookaI3", &BazookaI3},
                                {"BazookaI4", &BazookaI4}}) >= 0)
      combat::ShowUpgradeEffect(um, *unit);
  }
  // Landing comes before the fire step because it is what places a dropped soldier; until then the
  // test below keeps the weapon silent.
  if (unit->landing) Landing();
  if (unit->placed && !unit->IsDead()) FireControl(Time::deltaTime());
}

// Sinks a little each frame until it stands on ground where units may stand.
void UnitBazController::Landing() {
  Transform* t = transform();
  RaycastHit hit;
  // The step is 0.02 per frame and the tolerance 0.05, so the ground can't be skipped: from 0.08
  // the soldier goes to 0.06 and 0.04, and there the test passes.
  if (Physics::Raycast(t->position(), -t->up(), hit, 10) && hit.gameObject()->CompareTag("CanPlaceOn") &&
      math::Distance(hit.point, t->position()) <= 0.05f) {
    // Both parts are addressed by index. Child 15 lies before 16, so destroying the parachute
    // can't shift it.
    if (t->childCount() > 16) {
      Destroy(t->GetChild(16)->gameObject());
      if (auto* c = t->GetChild(15)->gameObject()->GetComponent<SphereCollider>()) c->setEnabled(true);
    } else {
      Log::Error(std::string("UnitBazController on '") + gameObject()->name +
                 "': landed without children 15 (its collider) and 16 (its parachute)");
    }
    unit->landing = false;
    unit->SetPlaced(true);
  }
  t->Translate(Vec3(0, -0.02f, 0));
}

void UnitBazController::FireControl(float dt) {
  Unit& u = *unit;
  // Counts before any early return, so time spent without a target also goes towards the next
  // shot.
  fireElapsedTime += dt;
  if (u.EnemiesCount() <= 0 && u.planes.empty()) {
    myTarget = nullptr;
    if (combat::IdlePose(anim.get(), u.magazine)) Reloading(dt);
    return;
  }
  if (u.EnemiesCount() <= 0) {
    // Aircraft only: no line-of-sight test.
    if (!myTarget) {
      // Taking a target uses up this frame, and aiming begins in the next one. A first plane that
      // is gone or inactive is dropped, one per frame, until a usable one is in front.
      GameObject* first = u.planes.front().get();
      if (first && first->activeInHierarchy()) {
        myTarget = first->transform();
      } else {
        u.planes.erase(u.planes.begin());
        SetBool("Firing", false);
      }
      return;
    }
    if (combat::IsDeadEnemy(myTarget->gameObject())) {
      u.RemoveEnemy(myTarget->gameObject());
      myTarget = nullptr;
      return;
    }
    Aim(dt);
    return;
  }
  // StepTarget calls ClosestEnemy when it needs a new target. Only Ready leads on to Aim; Dropped
  // also lowers the firing pose, and other results leave the frame without action.
  switch (combat::StepTarget(u, myTarget, [this] { return ClosestEnemy(); })) {
    case combat::Engage::Dropped:
      SetBool("Firing", false);
      return;
    case combat::Engage::Ready:
      Aim(dt);
      return;
    default:
      return;
  }
}

void UnitBazController::Aim(float dt) {
  // The callers make sure that `myTarget` is set; it isn't tested here.
  combat::Face(*transform(), myTarget->position());
  SetBool("Firing", true);
  switch (combat::FireTurn(fireElapsedTime, unit->fireRate, unit->magazine)) {
    case combat::Turn::Shoot:
      SetBool("Relaoding", false);
      Fire();
      break;
    // Reached in each frame while the magazine is empty, which is what moves the reload timer
    // forward.
    case combat::Turn::Reload:
      SetBool("Attacking", false);
      Reloading(dt);
      break;
    case combat::Turn::Wait:
      break;
  }
}

// Picks the nearest visible ground enemy, then lets an aircraft replace it. The result is true
// only for a ground enemy, so false doesn't mean that there is no target: with a visible tank and
// a plane in the lists, `myTarget` ends as the plane and the result is false.
bool UnitBazController::ClosestEnemy() {
  Unit& u = *unit;
  bool sighted = false;
  const int best = combat::NearestEntry(u.enemies, transform()->position(),
                                        [&u](GameObject& g) { return u.TargetVisible(g.transform()); });
  if (best >= 0) {
    GameObject* g = u.enemies[best].get();
    if (g->activeInHierarchy()) {
      myTarget = g->transform();
      sighted = true;
    } else {
      // An inactive object is taken out of the lists, and no other ground enemy is tried in this
      // call; the next one searches again.
      u.RemoveEnemy(g);
      if (std::find(u.planes.begin(), u.planes.end(), g) != u.planes.end()) u.RemovePlane(g);
    }
  }
  // Aircraft win.
  if (!u.planes.empty()) {
    GameObject* p = u.planes.front().get();
    // The object's name serves as the death mark here, so it has to match this text exactly. Only
    // the front entry is checked, one per call, and a plane is accepted without a line-of-sight
    // test.
    if (!p || p->name == "Enemy Dead!") {
      u.planes.erase(u.planes.begin());
    } else {
      myTarget = p->transform();
      sighted = false;
    }
  }
  return sighted;
}

void UnitBazController::Fire() {
  if (!bulletProjector) return;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  // Opens the gate in InstantiadBullet: animation events that arrive before the first Fire do
  // nothing.
  startFiring = true;
  reloadingElapsedTime = 0;
}

void UnitBazController::Reloading(float dt) {
  SetBool("Attacking", false);
  SetBool("Relaoding", true);
  // Filling happens once the delay has passed, and Fire sets the timer back to 0 so that a later
  // reload doesn't start halfway.
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

void UnitBazController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  // Lowered at launch; the next Fire has to raise it again for another shot.
  SetBool("Attacking", false);
  const Vec3 targetPos = myTarget->position();
  const float d = math::Distance(transform()->position(), targetPos);
  const Vec3 aim = combat::AimPoint(targetPos, d, rangeRadious, {3, 1.5f, 0.1f, 0.2f});
  bulletProjector->LookAt(aim);
  unit->SubMag(1);
  combat::Shoot<USBazBullet>(
      Pool(objectPooler), ObjectPooler::Pooltype::UnitBazookaBullet, "UnitBazookaBullet", *bulletProjector,
      [this](USBazBullet& b) {
        combat::LoadShot(b, *unit);
        EnemyUnit* e = myTarget->gameObject()->GetComponent<EnemyUnit>();
        UpgradesManager* um = upgradesManager.get();
        // Rockets follow planes and JU87 in any case, other enemies only with "BazookaI3". A
        // target without an EnemyUnit gets a rocket without guidance.
        if (e && (e->enemyType == EnemyType::Plane || e->enemyType == EnemyType::JU87 || Owned(um, "BazookaI3"))) {
          b.SetTarget(e);
          b.follow = true;
        }
        if (Owned(um, "BazookaI0")) {
          b.daubleRad = true;
          // Worked out from `mainRadius` and not from the current radius, because pooled rockets
          // are used again: a main radius of 4 gives 10 at each launch and doesn't grow to 16.
          b.damageRadius = b.mainRadius + 6;
        }
        if (Owned(um, "BazookaI1")) b.slowing = 5;
      },
      nullptr);
  // The empty shell is optional and needs both references. It is a new object, not a pooled one,
  // and is pushed along the projector's up axis.
  if (shellProjector && shell) {
    GameObject* c = Instantiate(shell.get(), shellProjector->position(), shellProjector->rotation());
    if (auto* rb = c->GetComponent<Rigidbody>()) rb->AddForce(shellProjector->up() * 200.f);
  }
  // The clip has to be set before Play. Without an audio source both steps are skipped.
  unit->SetAudioClip(sound);
  if (AudioSource* s = unit->GetAudioSource()) s->Play();
}

Routine UnitBazController::PassiveTrigger() { co_await WaitSeconds{0.2f}; }
