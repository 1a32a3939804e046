/*
 * Fires the half-track's gun, steps its upgrades forward and decides what becomes of its riders.
 * Each frame Update latches upgrades, tries one stage, then hands aiming, shooting and reloading
 * to combat::PlacedPoseFrame as callbacks. A shot has two halves: Fire picks the target and, after
 * a wait, sets startFiring, while the bullet leaves in InstantiadBullet, which the firing clip
 * calls. SwitchToBaz and KillInside share insideSoldiers: the first puts new figures into the
 * slots, the second finds each rider through its figure's parent.
 */
#include "forces/M3_HalfTrackController.h"

#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "control/PlaceableBuilding.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "forces/Combat.h"
#include "forces/MGBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M3_HalfTrackController);

void M3_HalfTrackController::Reflect(TypeBuilder<M3_HalfTrackController>& t) {
  t.field("bulletProjector", &M3_HalfTrackController::bulletProjector);
  t.field("weaponGO", &M3_HalfTrackController::weaponGO);
  t.field("magazineCapacity", &M3_HalfTrackController::magazineCapacity);
  t.field("relaodingDelay", &M3_HalfTrackController::relaodingDelay);
  t.field("waitAnimationToShoot", &M3_HalfTrackController::waitAnimationToShoot);
  t.field("shooting", &M3_HalfTrackController::shooting);
  t.field("blockLayerMask", &M3_HalfTrackController::blockLayerMask);
  t.field("insideSoldiers", &M3_HalfTrackController::insideSoldiers);
  t.field("deathFirePos", &M3_HalfTrackController::deathFirePos);
  t.field("dropPos", &M3_HalfTrackController::dropPos);
  t.field("bazookaUnit", &M3_HalfTrackController::bazookaUnit);
  // The clip's events reach these two methods by name, so a renamed string here must be renamed in
  // the clip as well.
  t.method("InstantiadBullet", &M3_HalfTrackController::InstantiadBullet);
  t.method("SetBulletProjectorYRotation", &M3_HalfTrackController::SetBulletProjectorYRotation);
}

namespace {
// The same four numbers as MGController::accuracy, so both guns lose accuracy alike. At a range of
// 60 the bands split at 60 / 3 = 20 and 60 / 2 = 30.
const combat::AccuracyBands kBands{3, 2, 0.4f, 0.6f};
const Quat kNoRotation(1, 0, 0, 0);
}  // namespace

void M3_HalfTrackController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

// The range is read from the sphere collider on the last child, so the order of the children
// matters.
void M3_HalfTrackController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  myTarget = nullptr;
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  const int children = transform()->childCount();
  auto* s = children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>() : nullptr;
  if (s) rangeRadious = s->radius;
  else if (!upgradesManager || !upgradesManager->Owned("MGI3")) rangeRadious = 60;
  // Starts the timer 0.2 short of a full interval: with a fireRate of 2 it begins at 1.8, not at
  // 0.
  if (unit) fireElapsedTime = unit->fireRate - 0.2f;
  objectPooler = ObjectPooler::Instance;
}

void M3_HalfTrackController::Update() {
  if (!unit) return;
  UpgradesManager* um = upgradesManager.get();
  if (unit->placed && unit->longPlaced &&
      combat::LatchFirst(um, {{"M3HalfTrackI0", &M3HalfTrackI0}, {"M3HalfTrackI1", &M3HalfTrackI1}}) >= 0)
    combat::ShowUpgradeEffect(um, *unit);
  if (!unit->placed || unit->IsDead()) return;
  // Runs before the loop below, so figures that SwitchToBaz has just put into insideSoldiers are
  // shown in the same frame.
  Stages();
  for (auto& soldier : insideSoldiers)
    if (soldier && !soldier->activeSelf()) soldier->SetActive(true);
  FireControl(Time::deltaTime());
}

// One step a frame; a later stage waits for the one before it.
void M3_HalfTrackController::Stages() {
  UpgradesManager* um = upgradesManager.get();
  Unit& u = *unit;
  // The early returns skip the effect call at the end, so the effect shows just in the frame in
  // which a stage latches.
  if (!M3HalfTrackI2) {
    if (!combat::Latch(um, "M3HalfTrackI2", M3HalfTrackI2)) return;
    SwitchToBaz();
    if (MouseController* mc = u.FindMouseController()) mc->battlefieldUnitNumb += 3;
  } else if (!M3HalfTrackI3) {
    if (!combat::Latch(um, "M3HalfTrackI3", M3HalfTrackI3)) return;
    // fireRate is the time between shots, so the negative share speeds the gun up: 2 becomes 1.4.
    u.fireRate += u.fireRate * -0.3f;
  } else if (!M3HalfTrackI4) {
    if (!combat::Latch(um, "M3HalfTrackI4", M3HalfTrackI4)) return;
    // The hits are held as Refs and tested again in the loop, because the calls made on one unit
    // may run code that destroys another object.
    std::vector<Ref<Collider>> found;
    for (Collider* c : Physics::OverlapSphere(transform()->position(), 20)) found.emplace_back(c);
    for (auto& c : found) {
      if (!c || !c->gameObject()->CompareTag("Unit")) continue;
      Unit* n = c->gameObject()->GetComponent<Unit>();
      if (!n) continue;
      // The maximum goes up first and the heal is taken from the new value: 100 becomes 120, then
      // 24 is healed. The casts drop fractions.
      n->maxHealth += static_cast<int>(0.2f * n->maxHealth);
      n->Heal(static_cast<int>(0.2f * n->maxHealth));
      n->AddFeedBackIcon(0);
    }
  } else {
    return;
  }
  combat::ShowUpgradeEffect(um, u);
}

void M3_HalfTrackController::FireControl(float dt) {
  // The aiming callback reads myTarget without a test, so it may be called only while a target is
  // set.
  combat::PlacedPoseFrame(*unit, myTarget, anim.get(), fireElapsedTime, dt,
                          {[this] { StartRoutine(Fire(), "Fire"); }, [this, dt] { Reloading(dt); }, [this] {
                             if (weaponGO) weaponGO->transform()->LookAt(myTarget->position());
                           }});
}

Routine M3_HalfTrackController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Placed", true);
  // A new shot throws away the reload time gathered so far.
  reloadingElapsedTime = 0;
  RaycastHit hit;
  // When something in blockLayerMask lies ahead of the muzzle, aim moves to the enemy at index 1.
  // Without such an enemy the target stays.
  if (Physics::Raycast(bulletProjector->position(), bulletProjector->forward(), hit, Physics::kInfinity, blockLayerMask))
    if (GameObject* second = unit->GetEnemy(1)) myTarget = second->transform();
  co_await WaitSeconds{waitAnimationToShoot};
  // Nothing in this class clears the flag again, so the wait holds back bullets only until the
  // first Fire has run through.
  startFiring = true;
}

// Adds the frame's time to the timer that Fire zeroes, and fills the magazine once the delay has
// passed.
void M3_HalfTrackController::Reloading(float dt) {
  SetBool("Placed", false);
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

void M3_HalfTrackController::SetBulletProjectorYRotation() {
  // 0 stands for "not recorded yet": the first yaw other than 0 is kept, and a yaw of exactly 0 is
  // read again at the next event.
  if (bulletProjectorYRotation == 0 && bulletProjector) bulletProjectorYRotation = bulletProjector->eulerAngles().y;
}

void M3_HalfTrackController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  const Vec3 targetPos = myTarget->position();
  const float d = math::Distance(transform()->position(), targetPos);
  bulletProjector->LookAt(combat::AimPoint(targetPos, d, rangeRadious, kBands));
  // The round is spent before the shot is tried, so it is gone even when Shoot fails and the
  // method ends without a sound.
  unit->SubMag(1);
  // The cached pooler is empty if Instance was not yet set when Start ran, hence the second look.
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!combat::Shoot<MGBullet>(pool, ObjectPooler::Pooltype::UnitMGBullet, "UnitMGBullet", *bulletProjector,
                               [this](MGBullet& b) { combat::LoadShot(b, *unit); }))
    return;
  if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", transform()->position(), kNoRotation)) {
    s->clip = combat::RandomClip(shooting);
    s->volume = 0.3f;
    s->Play();
  }
}

void M3_HalfTrackController::SwitchToBaz() {
  if (!bazookaUnit) {
    Log::Error("M3_HalfTrackController on '" + gameObject()->name + "': no bazookaUnit template; the riders stay");
    return;
  }
  const Vec3 here = transform()->position();
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  for (auto& entry : insideSoldiers) {
    GameObject* figure = entry.get();
    if (!figure) continue;
    const Vec3 at = figure->transform()->position();
    GameObject* copy = Instantiate(bazookaUnit.get(), at, kNoRotation);
    if (Unit* fresh = copy->GetComponent<Unit>()) {
      // The copy goes straight into the placed state and loses its placing component. Its capsule
      // goes too while it rides; KillInside adds one to a rider that dismounts.
      fresh->SetPlaced(true);
      fresh->EnableRangeCollider(false);
      if (auto* pb = copy->GetComponent<PlaceableBuilding>()) Destroy(pb);
      if (auto* capsule = copy->GetComponent<CapsuleCollider>()) Destroy(capsule);
      fresh->EnableRangeImg(false);
    }
    // The figure is only a child of the rider, so the damage has to go to the unit on its parent.
    if (Transform* p = figure->transform()->parent())
      if (Unit* old = p->gameObject()->GetComponent<Unit>()) old->TakeDamage(2000, 0, here, "Bullet", 1000, here);
    if (pool) pool->SpawnFromPool("Disolve", at, kNoRotation);
    const int n = copy->transform()->childCount();
    // The slot must hold a child of the new unit, since KillInside takes the figure's parent for
    // the rider.
    entry = n > 0 ? copy->transform()->GetChild(n - 1)->gameObject() : copy;
  }
}

void M3_HalfTrackController::KillInside() {
  const Vec3 here = transform()->position();
  const bool dismount = upgradesManager && upgradesManager->Owned("M3HalfTrackI0");
  for (size_t k = 0; k < insideSoldiers.size(); ++k) {
    GameObject* figure = insideSoldiers[k].get();
    Transform* soldier = figure ? figure->transform()->parent() : nullptr;
    if (!soldier) {
      Log::Error("M3_HalfTrackController on '" + gameObject()->name + "': rider " + std::to_string(k) +
                 " is missing; skipped");
      // One missing rider is logged and passed over, so the others still die or dismount and the
      // wreck still burns.
      continue;
    }
    if (dismount) {
      soldier->SetParent(nullptr, true);
      const Vec3 base = dropPos ? dropPos->position() : here;
      // Rider 0 needs its own case, as -3.5 * 0 would leave it level with the drop point in x.
      // Riders 0, 1 and 2 land at x -3.5, -3.5 and -7; the z of -5 keeps the first two apart.
      const Vec3 offset = k == 0 ? Vec3(-3.5f, -2.1f, -5) : Vec3(-3.5f * static_cast<float>(k), -2.1f, 0);
      soldier->setPosition(base + offset);
      auto* capsule = soldier->gameObject()->AddComponent<CapsuleCollider>();
      // With half the height at 2.675, the capsule's lower end lies at -0.025, about level with
      // the rider's origin.
      capsule->center = {0, 2.65f, 0};
      capsule->radius = 1.6f;
      capsule->height = 5.35f;
    } else if (Unit* rider = soldier->gameObject()->GetComponent<Unit>()) {
      rider->TakeDamage(2000, 120, here, "Bullet", 0, here);
    }
  }
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (GameObject* fire = pool ? pool->SpawnFromPool("TrackFire", here, kNoRotation) : nullptr) {
    if (deathFirePos) fire->transform()->setPosition(deathFirePos->position());
    // Remembered so that OnDestroy can switch the fire off.
    deathFire = fire;
  }
}

void M3_HalfTrackController::OnDestroy() {
  // The fire belongs to the pool, so it is deactivated for later use and not destroyed.
  if (deathFire) deathFire->SetActive(false);
}
