/*
 * Holds what the enemy kinds share: health, path, unit list and target. A controller on the same
 * object asks AimAndShoot whether to fight and otherwise calls GotoPointInPath, which walks the
 * waypoints in targets by the index pathCount. Both write target, so it is a unit during a fight
 * and a waypoint or the base on the march. Awake saves the template values, Start finds the scene
 * objects, and Restart readies a pooled enemy for another life, relying on what those two stored.
 */
#include "enemies/EnemyUnit.h"

#include <algorithm>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyRange.h"
#include "enemies/LandingPlane.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "forces/Healthbar.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyUnit);

void EnemyUnit::Reflect(TypeBuilder<EnemyUnit>& t) {
  t.field("enemyType", &EnemyUnit::enemyType);
  t.field("nameType", &EnemyUnit::nameType);
  t.field("staticspeed", &EnemyUnit::staticspeed);
  t.field("speed", &EnemyUnit::speed);
  t.field("pathSelecter", &EnemyUnit::pathSelecter);
  t.field("damage", &EnemyUnit::damage);
  t.field("bulletSpeed", &EnemyUnit::bulletSpeed);
  t.field("magazine", &EnemyUnit::magazine);
  t.field("maxHealth", &EnemyUnit::maxHealth);
  t.field("healthbar", &EnemyUnit::healthbar);
  t.field("moneyValue", &EnemyUnit::moneyValue);
  t.field("lp", &EnemyUnit::lp);
  t.field("mainlanding", &EnemyUnit::mainlanding);
  t.field("parachute", &EnemyUnit::parachute);
  t.field("parachuteGO", &EnemyUnit::parachuteGO);
  t.field("awardText", &EnemyUnit::awardText);
  t.field("dust", &EnemyUnit::dust);
  t.field("mega", &EnemyUnit::mega);
  t.field("mega2", &EnemyUnit::mega2);
  t.field("feedBack", &EnemyUnit::feedBack);
  t.field("explosions", &EnemyUnit::explosions);
  t.field("unitLayerMask", &EnemyUnit::unitLayerMask);
  t.field("debugMode", &EnemyUnit::debugMode);
  t.field("doDamageToMe", &EnemyUnit::doDamageToMe);
  t.field("deathFirePos", &EnemyUnit::deathFirePos);
  t.field("armor", &EnemyUnit::armor);
  t.field("armorPenetration", &EnemyUnit::armorPenetration);
}

static bool AirKind(EnemyType t) { return t == EnemyType::Plane || t == EnemyType::JU87; }

static std::string PathTag(int number) { return "Path" + std::to_string(number); }

// ---- life ----------------------------------------------------------------

void EnemyUnit::Awake() {
  // Saved before play can change them; Restart puts them back, so slowdowns or zeroed money do not
  // pass into the next life.
  templateSpeed = speed;
  templateMoneyValue = moneyValue;
  if (auto* box = GetComponent<BoxCollider>()) {
    hasTemplateBox = true;
    templateBoxSize = box->size;
    templateBoxCenter = box->center;
  }
  // A debug enemy picks a lane and places itself. 31 paths cover the whole draw, whether or not
  // its upper bound is included.
  if (debugMode) {
    pathSelecter = Random::Range(1, 31);
    SetPlaced(true);
    if (paths.empty()) MakePaths(31);
  }
}

// Entry k holds the object tagged with k + 1. A missing tag leaves a null entry, which is reported
// only when TakePath wants that lane.
void EnemyUnit::MakePaths(int count) {
  paths.clear();
  for (int k = 0; k < count; ++k) paths.emplace_back(GameObject::FindWithTag(PathTag(k + 1)));
}

// Lists the lane's object and its active descendants, parents first and siblings in order: a path
// P with children A and B, where A has a child C, gives P, A, C, B. Lanes count from 1, so lane 3
// is paths[2]. On failure targets stays empty, and the enemy then stands still.
bool EnemyUnit::TakePath(int lane) {
  targets.clear();
  path = nullptr;
  if (lane < 1 || lane > static_cast<int>(paths.size())) {
    Log::Error("Enemy '" + gameObject()->name + "': path number " + std::to_string(lane) +
               " is not one of the level's paths 1.." + std::to_string(paths.size()) + " (" + PathTag(lane) + ")");
    return false;
  }
  path = paths[lane - 1];
  if (!path) {
    Log::Error("Enemy '" + gameObject()->name + "': no object tagged \"" + PathTag(lane) + "\"");
    return false;
  }
  std::vector<GameObject*> stack{path.get()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    targets.emplace_back(g);
    const auto& kids = g->transform()->children();
    // Pushed last to first, because the stack hands them back in reverse. An inactive child is
    // left out with all below it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->gameObject()->activeSelf()) stack.push_back((*it)->gameObject());
  }
  return true;
}

// The range trigger has to be the last child; a child added after it would be taken for the
// trigger.
GameObject* EnemyUnit::RangeTrigger() const {
  const Transform* t = transform();
  if (t->childCount() == 0) return nullptr;
  return t->GetChild(t->childCount() - 1)->gameObject();
}

void EnemyUnit::ApplyDust() {
  if (!dust) return;
  dust->SetActive(!(enemyType == EnemyType::M1 || AirKind(enemyType)));
}

void EnemyUnit::Start() {
  anim = GetComponent<Animator>();
  myRB = GetComponent<Rigidbody>();
  health = static_cast<float>(maxHealth);
  if (healthbar) {
    healthBarCanvas = healthbar->GetComponent<Canvas>();
    if (healthBarCanvas) healthBarCanvas->setEnabled(false);
  }
  GameObject* w = GameObject::FindWithTag("WaveSpawner");
  waveSpawner = w ? w->GetComponent<WaveSpawner>() : nullptr;
  // Spawns from the director come with `paths` sized; an enemy spawned any
  // other way gets one path per spawn point, as the reuse reset makes them.
  if (paths.empty() && waveSpawner) MakePaths(static_cast<int>(waveSpawner->spawnPoints.size()));
  // Looked up again even when the list came filled, since a list that is merely sized holds no
  // objects yet.
  for (size_t k = 0; k < paths.size(); ++k) paths[k] = GameObject::FindWithTag(PathTag(static_cast<int>(k) + 1));
  // Index 0 is the path object itself, so the march starts towards targets[1].
  pathCount = 1;
  if (TakePath(pathSelecter) && targets.size() > 1) {
    target = targets[1];
    targetType = target->tag;
  }
  rangeRadious = 0;
  if (GameObject* range = RangeTrigger())
    if (auto* sphere = range->GetComponent<SphereCollider>()) rangeRadious = 2 * sphere->radius;
  GameObject* c = GameObject::FindWithTag("Core");
  core = c ? c->GetComponent<Core>() : nullptr;
  GameObject* cw = GameObject::FindWithTag("CanvasWorld");
  canvas3d = cw ? cw->GetComponent<Canvas>() : nullptr;
  audioSource = GetComponent<AudioSource>();
  ApplyDust();
  cc = GetComponent<Collider>();
  // The normal speed. LaneChangeProbe compares against it and leaves a slowed enemy in its lane.
  speedTemp = speed;
  pc = pathSelecter;
  turnCount = 0;
  objectPooler = ObjectPooler::Instance;
  imune = 0;
}

// Needs Start to have run, as the colliders, body and spawner it uses are found there. The
// controllers ensure this by testing healthBarCanvas, which Start sets.
void EnemyUnit::Restart() {
  units.clear();
  health = static_cast<float>(maxHealth);
  if (paths.empty() && waveSpawner) MakePaths(static_cast<int>(waveSpawner->spawnPoints.size()));
  pathCount = 1;
  if (TakePath(pathSelecter) && targets.size() > 1) {
    rotationBool = false;
    target = targets[1];
    targetType = target->tag;
  }
  pc = pathSelecter;
  if (healthbar) healthbar->gameObject()->SetActive(true);
  dead = false;
  waitAfterDie = 5;
  if (GameObject* range = RangeTrigger()) range->SetActive(true);
  StartAnimation();
  ApplyDust();
  if (cc) cc->setTrigger(true);
  gameObject()->tag = "EnemyUnit";
  if (myRB) myRB->isKinematic = true;
  imune = 0;
  turnCount = 0;
  // What a previous life changed on the template's values.
  speed = speedTemp = templateSpeed;
  moneyValue = templateMoneyValue;
  airdrop = false;
  winTrigger = false;
  if (hasTemplateBox)
    if (auto* box = dynamic_cast<BoxCollider*>(cc.get())) {
      box->setSize(templateBoxSize);
      box->setCenter(templateBoxCenter);
    }
  if (feedBack) StartRoutine(EnableFeedBack(), "EnableFeedBack");
}

// Moves to the lane now in pathSelecter. pathCount is not reset, so it agrees with the new target
// only while it is still 1.
void EnemyUnit::RetakePath() {
  if (TakePath(pathSelecter) && targets.size() > 1) {
    rotationBool = false;
    target = targets[1];
    targetType = target->tag;
  }
  pc = pathSelecter;
}

Routine EnemyUnit::EnableFeedBack() {
  co_await WaitSeconds{1.f};
  // Tested again, since feedBack may have gone during the second of waiting.
  if (feedBack) feedBack->setEnabled(true);
}

void EnemyUnit::StopAnimation() {
  if (anim) anim->setEnabled(false);
}

void EnemyUnit::StartAnimation() {
  if (anim) anim->setEnabled(true);
}

void EnemyUnit::Update() {
  // The freeze follows the battle only while alive: a dead enemy's animator
  // stays off, so its firing clip never plays again.
  if (!dead && anim && core) {
    if (anim->enabled() && core->stopAnimation) StopAnimation();
    else if (!anim->enabled() && !core->stopAnimation) StartAnimation();
  }
  if (imune > 0) imune -= Time::deltaTime();
  if (doDamageToMe > 0) {
    Log::Info("DAMAGE ME");
    TakeDamage(static_cast<float>(doDamageToMe), 0, Vec3(0), nullptr, 0, true);
    // Cleared, so a value typed in is dealt once and not every frame.
    doDamageToMe = 0;
  }
  // The body stays until waitAfterDie runs out, five seconds after a Restart set it. It is then
  // switched off, not destroyed, and can be spawned again.
  if (dead) {
    waitAfterDie -= Time::deltaTime();
    if (waitAfterDie <= 0) {
      gameObject()->SetActive(false);
      if (deathFire) deathFire->SetActive(false);
      return;
    }
  }
  // A speed of zero or less is treated as a stun, which DefaultSpeed ends after stunTimerWait
  // seconds.
  if (speed <= 0) {
    stunTimer += Time::deltaTime();
    if (stunTimer >= stunTimerWait) DefaultSpeed();
  }
}

// ---- placing and the range trigger ------------------------------------------

void EnemyUnit::SetPlaced(bool value) {
  placed = value;
  ApplyDust();
  EnableRangeCollider();
}

void EnemyUnit::EnableRangeCollider() {
  GameObject* range = RangeTrigger();
  if (!range) return;
  // The sphere has precedence. A mesh range works too, but leaves rangeRadious at 0, as Start
  // reads only a sphere.
  if (auto* sphere = range->GetComponent<SphereCollider>()) sphere->setEnabled(true);
  else if (auto* mesh = range->GetComponent<MeshCollider>()) mesh->setEnabled(true);
}

// Order of arrival is order of engagement, since AimAndShoot looks only at the front. Each call
// adds an entry, with no test for duplicates, and RemoveUnit takes away just the first match, so
// enters and exits pair up.
void EnemyUnit::AddUnit(Unit* value) {
  if (!value || LastPointInPath()) return;
  if (value->unitWeapon == UnitWeapon::Medic) return;
  units.emplace_back(value);
}

void EnemyUnit::RemoveUnit(Unit* value) {
  auto it = std::find_if(units.begin(), units.end(), [&](const Ref<Unit>& u) { return u.raw() == value; });
  if (it != units.end()) units.erase(it);
}

// ---- small operations ---------------------------------------------------------

void EnemyUnit::SetPathCount(int value) { StartRoutine(StartSetPathCount(value), "StartSetPathCount"); }

Routine EnemyUnit::StartSetPathCount(int value) {
  // The short wait lets the caller finish first; a Restart later in the same call would otherwise
  // set the count back to 1.
  co_await WaitSeconds{0.001f};
  pathCount = value;
  // A count outside the list is kept, but the target then stays as it was.
  if (!targets.empty() && value >= 0 && value < static_cast<int>(targets.size()) && targets[value]) {
    target = targets[value];
    targetType = target->tag;
    rotationBool = false;
  }
}

// With 5 targets the indices run 0 to 4, and a count of 5 means the path is done. An enemy with no
// path never counts as arrived.
bool EnemyUnit::LastPointInPath() const {
  return !targets.empty() && pathCount >= static_cast<int>(targets.size());
}

void EnemyUnit::SetAudioClip(const std::string& value) {
  if (audioSource) audioSource->clip = value;
}

AudioSource* EnemyUnit::GetAudioSource() const { return audioSource.get(); }

// Works once while wounded is set: speed 10 with a value of 0.5 drops to 5, and further hits leave
// it at 5.
void EnemyUnit::SetMGEffect(float value) {
  if (wounded) return;
  speed *= value;
  wounded = true;
}

void EnemyUnit::StartRotating() {
  // Two turns running at once would pull the rotation both ways.
  if (lookCoroutine) StopRoutine(lookCoroutine);
  lookCoroutine = StartRoutine(LookAt(), "LookAt");
}

Routine EnemyUnit::LookAt() {
  if (!target) co_return;
  Vec3 to = target->transform()->position() - transform()->position();
  if (math::SqrMagnitude(to) == 0) co_return;
  // The goal is fixed here and does not follow the target. Each frame blends from the current
  // rotation by a growing t, and at a rotateSpeed of 2 the turn ends after half a second.
  Quat goal = math::LookRotation(to);
  float t = 0;
  while (t < 1) {
    transform()->setRotation(math::Slerp(transform()->rotation(), goal, t));
    t += Time::deltaTime() * rotateSpeed;
    co_await NextFrame{};
  }
}

// ---- the path -------------------------------------------------------------------

void EnemyUnit::GotoPointInPath() {
  if (targets.empty()) return;  // no usable path; reported when it was taken
  if (LastPointInPath()) {
    units.clear();
    return;
  }
  if (!target) {
    target = targets[pathCount];
    targetType = target ? target->tag : "";
    rotationBool = false;
    return;
  }
  // After a fight target still points at the unit, so the waypoint at pathCount is put back before
  // moving on.
  if (target->tag == "Unit") {
    target = targets[pathCount];
    targetType = target ? target->tag : "";
    if (!target) return;
  }

  const Vec3 pos = transform()->position();
  Vec3 goal = target->transform()->position();
  // Flying kinds pass 90 above the waypoints and measure plain distance, the others squared
  // distance. The arrival limit of 0.4 at normal time is thus 0.4 units for a plane, but about
  // 0.63 for a ground enemy.
  if (AirKind(enemyType)) {
    goal += Vec3(0, 90, 0);
    distance = math::Distance(pos, goal);
  } else {
    distance = math::SqrMagnitude(goal - pos);
  }
  // The limit grows with the time scale because the steps do too; a fixed one could be stepped
  // over at high speed.
  if (distance <= 0.4f * Time::timeScale()) {
    NextPointInPath();
    return;
  }

  // A car turns smoothly, and rotationBool keeps the turn from being started anew each frame.
  // Other kinds face the goal at once, unless still landing.
  if (enemyType == EnemyType::Car) {
    if (!rotationBool) {
      StartRotating();
      rotationBool = true;
    }
  } else if (!landing) {
    transform()->LookAt(goal);
  }
  if (!core || !core->stopMove) transform()->setPosition(pos + math::Normalized(goal - pos) * speed * Time::deltaTime());

  LaneChangeProbe();
}

// Sidesteps an obstacle close ahead by changing lanes. It needs normal speed and a count from 2 to
// one before the last index, so 2 to 4 with 6 targets. A turnCount above 2 stops it, which allows
// three changes per life.
void EnemyUnit::LaneChangeProbe() {
  rayStartPos = transform()->position() + Vec3(0, 2, 0);
  if (!waveSpawner) return;
  const int last = static_cast<int>(targets.size()) - 1;  // the last waypoint's index
  // An enemy on its first two waypoints never changes lanes, so it casts no ray.
  if (pathCount > last - 1 || pathCount < 2 || speed != speedTemp || turnCount > 2) return;
  RaycastHit hit;
  if (!Physics::Raycast(rayStartPos, transform()->forward(), hit, 0.12f, Physics::AllLayers)) return;
  const std::string& tag = hit.gameObject()->tag;
  if (tag != "Block" && tag != "HitMetal" && tag != "HitConcrete" && tag != "EnemyUnit") return;

  pc += Random::value() < 0.5f ? 1 : -1;
  // Steps back one waypoint, so an enemy heading for index 3 heads for index 2 of the lane it
  // takes.
  pathCount -= 1;
  const int lanes = static_cast<int>(waveSpawner->spawnPoints.size());
  // With 5 lanes, lane 4 plus 1 gives 5 and goes back to 4, and lane 2 minus 1 gives 1 and goes
  // back to 2. Such an enemy keeps its lane but still loses a waypoint and uses up a turn.
  if (pc >= lanes) pc -= 1;
  else if (pc <= 1) pc += 1;
  if (TakePath(pc) && pathCount < static_cast<int>(targets.size())) {
    target = targets[pathCount];
    targetType = target ? target->tag : "";
  }
  rotationBool = false;
  turnCount += 1;
}

// Beyond the last waypoint the base is the target: the end point.
void EnemyUnit::NextPointInPath() {
  // May go one past the last index, which is the state LastPointInPath reports.
  pathCount += 1;
  if (pathCount < static_cast<int>(targets.size())) target = targets[pathCount];
  else target = core ? core->gameObject() : nullptr;
  targetType = target ? target->tag : "";
  rotationBool = false;
}

// ---- targets ---------------------------------------------------------------------

bool EnemyUnit::AimAndShoot() {
  // True means target is set and may be fired at. The call is no mere question: it can drop the
  // front unit, change target and claim a unit, and controllers may call it more than once a
  // frame. Motorcycles do not engage through it.
  if (enemyType == EnemyType::Motorcycle) return false;
  // An empty magazine gives up the front unit on each call and releases its claim, so another
  // enemy can take it.
  if (!units.empty() && magazine < 1 && units.front()) {
    units.front()->SetTargetMe(nullptr);
    units.erase(units.begin());
  }
  if (units.empty() || magazine < 1) return false;

  Unit* u = units.front().get();
  if (!u) {
    units.erase(units.begin());
    return false;
  }
  // Early on the path only Charging units are engaged; others stay listed until the count reaches
  // 3.
  if (pathCount <= 2 && u->unitWeapon != UnitWeapon::Charging) return false;
  if (enemyType == EnemyType::Bazooka && u->unitWeapon == UnitWeapon::Plane01) {
    target = u->gameObject();
    rotationBool = false;
    return true;
  }
  // These kinds need no clear line and make no claim, so several can fire at the same unit.
  if (enemyType == EnemyType::M2_Mortar || enemyType == EnemyType::Plane) {
    target = u->gameObject();
    targetType = u->gameObject()->tag;
    rotationBool = false;
    return true;
  }
  // One enemy per unit: a unit claimed by another is dropped from this list. Plane01 is exempt and
  // can be shared.
  if (u->unitWeapon != UnitWeapon::Plane01 && u->Targeted() && u->targetMe.get() != this) {
    units.erase(units.begin());
    return false;
  }
  if (!u->IsPlaced()) return false;
  if (u->IsDead() && u->Targeted()) return false;

  // Set before the sight test, so a false return can leave a unit as target; GotoPointInPath puts
  // the waypoint back.
  target = u->gameObject();
  const Vec3 from = transform()->position() + Vec3(0, 3, 0);
  const Vec3 to = u->transform()->position() + Vec3(0, 3, 0);
  RaycastHit hit;
  // Both ends are raised by 3 to look over low ground. The first hit decides: a blocking tag means
  // no shot, anything else counts as clear sight, and no hit at all is also a no, so the mask has
  // to include the units.
  if (Physics::Raycast(from, to - from, hit, 1000, unitLayerMask)) {
    const std::string& tag = hit.gameObject()->tag;
    if (tag != "Block" && tag != "HitConcrete" && tag != "HitMetal") {
      targetType = u->gameObject()->tag;
      rotationBool = false;
      u->SetTargetMe(this);
      return true;
    }
  }
  return false;
}

// Compares squared distances, which order the same without a root. Units already claimed by an
// enemy of kind targetBy are passed over, so enemies of that kind spread out. Null when nothing
// fits.
Unit* EnemyUnit::GetNearestUnit(float rad, EnemyType targetBy) {
  Unit* best = nullptr;
  float bestDistance = 0;
  const Vec3 pos = transform()->position();
  for (Collider* c : Physics::OverlapSphere(pos, rad)) {
    Unit* u = c->GetComponent<Unit>();
    if (!u || u->IsDead() || !u->IsPlaced()) continue;
    UnitWeapon w = u->unitWeapon;
    if (w == UnitWeapon::Medic || w == UnitWeapon::Plane01 || w == UnitWeapon::Bofors40mm ||
        w == UnitWeapon::M3HalfTrack)
      continue;
    if (EnemyUnit* claimant = u->targetMe.get(); claimant && claimant->enemyType == targetBy) continue;
    float d = math::SqrMagnitude(u->transform()->position() - pos);
    if (!best || d < bestDistance || bestDistance == 0) {
      best = u;
      bestDistance = d;
    }
  }
  return best;
}
