/*
 * Carries out the combat steps that controllers and projectiles share, as free functions without
 * state of their own: timers, targets and flags live with the caller and come in by reference. A
 * gunner's frame goes through StepTarget, which keeps the unit's enemy list and `myTarget` in
 * step, then the aim hook, then FireTurn, which picks shoot, reload or wait. RiflePoseFrame and
 * PlacedPoseFrame wrap that frame by filling its hooks with animator changes. The rest serves
 * single shots: accuracy rolls, splash, effects, sounds, thrown mines and upgrade latches.
 */
#include "forces/Combat.h"

#include <algorithm>
#include <cmath>

#include "battle/ObjectPooler.h"
#include "enemies/ArmoredController.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

namespace combat {

// Penetration beyond the armor adds nothing. A value of 50 against armor 30 with penetration 10
// takes 30; 10 against armor 40 with penetration 5 comes to -25 and takes 2.5. An exact 0 stays 0.
float DamageAfterArmor(float value, float armor, int penetration) {
  float taken = value - std::max(armor - static_cast<float>(penetration), 0.f);
  return taken < 0 ? 2.5f : taken;
}

int NearestEntry(const TargetList& list, const Vec3& from, const std::function<bool(GameObject&)>& accept) {
  struct Entry {
    float distance;
    int index;
    // The index breaks ties because std::sort does not keep equal elements in order.
    bool operator<(const Entry& o) const { return distance != o.distance ? distance < o.distance : index < o.index; }
  };
  // The nearest is mostly taken: look for it alone first (the earliest of
  // equals, as the order below has it), and sort only when it is not.
  // The scan runs over every entry for every gunner each frame, so it is kept
  // lean: the first present entry starts it, a root is taken only for a
  // squared distance below the best one's (a rounded root never falls where
  // its square does not), and the list and `from` are read into locals,
  // which no call for a child's position can change.
  const Vec3 at = from;
  const engine::Ref<GameObject>* entries = list.data();
  const size_t count = list.size();
  int nearest = -1;
  float nearestDistance = 0;
  float nearestSquared = 0;
  size_t k = 0;
  for (; k < count && nearest < 0; ++k)
    if (GameObject* g = entries[k].get()) {
      nearestSquared = math::SqrMagnitude(at - g->transform()->position());
      nearestDistance = std::sqrt(nearestSquared);
      nearest = static_cast<int>(k);
    }
  for (; k < count; ++k)
    if (GameObject* g = entries[k].get()) {
      const float s = math::SqrMagnitude(at - g->transform()->position());
      if (!(s < nearestSquared)) continue;
      const float d = std::sqrt(s);
      // Two different squares can round to the same root; the earlier entry then stays, just as
      // the sorted order would have it.
      if (d < nearestDistance) {
        nearest = static_cast<int>(k);
        nearestDistance = d;
        nearestSquared = s;
      }
    }
  if (nearest < 0) return -1;
  if (!accept || accept(*list[nearest].get())) return nearest;
  std::vector<Entry> order;
  order.reserve(list.size());
  // The refused nearest entry holds slot 0 and is left out of both the sort and the walk, so
  // `accept` is not asked about it twice.
  order.push_back({nearestDistance, nearest});
  for (size_t i = 0; i < list.size(); ++i)
    if (GameObject* g = list[i].get(); g && static_cast<int>(i) != nearest)
      order.push_back({math::Distance(from, g->transform()->position()), static_cast<int>(i)});
  std::sort(order.begin() + 1, order.end());
  for (auto e = order.begin() + 1; e != order.end(); ++e)
    if (accept(*list[e->index].get())) return e->index;
  return -1;
}

// Drops at most one entry a call. With two gone entries ahead of a live one, StepTarget needs two
// frames to clear them, takes the third entry in the next and engages it in the one after.
GameObject* TakeFirstEntry(TargetList& list) {
  if (list.empty()) return nullptr;
  GameObject* g = list.front().get();
  if (g && g->activeInHierarchy()) return g;
  list.erase(list.begin());
  return nullptr;
}

bool TakeNearest(Unit& unit, Ref<Transform>& myTarget, const std::function<bool(GameObject&)>& accept) {
  const int best = NearestEntry(unit.enemies, unit.transform()->position(), accept);
  if (best < 0) return false;
  // Not null: NearestEntry gives back only indices of present entries.
  GameObject* g = unit.enemies[best].get();
  if (!g->activeInHierarchy()) {
    unit.RemoveEnemy(g);
    return false;
  }
  myTarget = g->transform();
  return true;
}

void FaceLevel(Transform& who, const Vec3& at) {
  Vec3 level = at;
  level.y = who.position().y;
  // Looking at one's own position has no direction, so nothing turns within 0.001 units (1e-6
  // squared). A target straight above or below falls under this too and leaves the heading as it
  // was.
  if (math::SqrMagnitude(level - who.position()) > 1e-6f) who.LookAt(level);
}

void Face(Transform& who, const Vec3& at) {
  if (math::SqrMagnitude(at - who.position()) > 1e-6f) who.LookAt(at);
}

void Face(Transform& who, Transform* barrel, const Vec3& at) {
  Face(who, at);
  if (barrel) Face(*barrel, at);
}

EnemyUnit* EnemyOf(const GameObject* target) { return target ? target->GetComponent<EnemyUnit>() : nullptr; }

bool IsDeadEnemy(const GameObject* target) {
  EnemyUnit* e = EnemyOf(target);
  return e && e->dead;
}

// Does not start over by itself: once due it stays due until the caller sets `elapsed` to 0.
bool FireTimer(float& elapsed, float dt, float fireRate) {
  elapsed += dt;
  return elapsed >= fireRate;
}

bool ReloadTimer(float& elapsed, float dt, float delay) {
  elapsed += dt;
  if (elapsed < delay) return false;
  elapsed = 0;
  return true;
}

// The timer is reset only by a shot. With fireRate 2, elapsed 2.1 and an empty magazine the result
// is Reload and 2.1 stays, so the first aimed frame after the refill shoots at once. An unaimed
// gun likewise keeps its due shot.
Turn FireTurn(float& elapsed, float fireRate, int magazine, bool aimed) {
  if (elapsed >= fireRate && aimed && magazine > 0) {
    elapsed = 0;
    return Turn::Shoot;
  }
  return magazine <= 0 ? Turn::Reload : Turn::Wait;
}

Turn EnemyFireTurn(float& elapsed, float dt, float fireRate, int magazine) {
  // Tested before the timer runs. The shot that emptied the magazine set `elapsed` to 0, so a full
  // fireRate passes after the refill, unlike in FireTurn.
  if (magazine < 1) return Turn::Reload;
  if (!FireTimer(elapsed, dt, fireRate)) return Turn::Wait;
  elapsed = 0;
  return Turn::Shoot;
}

bool IdlePose(Animator* anim, int magazine) {
  if (!anim) return magazine <= 0;
  anim->SetBool("Attacking", false);
  anim->SetBool("Firing", false);
  // Leaves before "Relaoding" is touched, so a reload pose that is on is not cut off while the
  // caller reloads.
  if (magazine <= 0) return true;
  anim->SetBool("Attacking", false);
  anim->SetBool("Relaoding", false);
  return false;
}

bool TakeNearestVisible(Unit& unit, Ref<Transform>& myTarget) {
  return TakeNearest(unit, myTarget, [&unit](GameObject& g) { return unit.TargetVisible(g.transform()); });
}

Engage StepTarget(Unit& unit, Ref<Transform>& myTarget, const std::function<bool()>& choose, bool sightTest) {
  if (unit.enemies.empty()) {
    myTarget = nullptr;
    return Engage::None;
  }
  // Entry 0 is only a first pick, taken without a look; in the next frame `choose` or the nearest
  // visible entry may replace it.
  if (!myTarget) {
    GameObject* first = TakeFirstEntry(unit.enemies);
    if (!first) return Engage::Dropped;
    myTarget = first->transform();
    return Engage::Taken;
  }
  // False does not mean the held target is hidden, only that no new one was taken; the sight test
  // further down then checks the held one.
  const bool sighted = choose ? choose() : TakeNearestVisible(unit, myTarget);
  GameObject* target = myTarget ? myTarget->gameObject() : nullptr;
  if (!target) {
    myTarget = nullptr;
    return Engage::Lost;
  }
  // Dropped from the list as well as from `myTarget`, or the next frame could pick the same dead
  // enemy again.
  if (IsDeadEnemy(target)) {
    unit.RemoveEnemy(target);
    myTarget = nullptr;
    return Engage::Lost;
  }
  if (sightTest && !sighted && !unit.TargetVisible(myTarget.get())) return Engage::Hidden;
  return Engage::Ready;
}

namespace {
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}
void SetBool(Animator* anim, const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}
}  // namespace

// Without timerInSight the timer also runs while there is no target or it is hidden, so a shot can
// be due the moment an enemy comes into view. With it, each early return below leaves the timer
// standing.
void GunnerFrame(Unit& unit, Ref<Transform>& myTarget, float& fireElapsed, float dt, const GunnerHooks& hooks) {
  if (!hooks.timerInSight) fireElapsed += dt;
  switch (StepTarget(unit, myTarget, hooks.choose, hooks.sightTest)) {
    case Engage::None:
      Call(hooks.none);
      return;
    case Engage::Dropped:
      Call(hooks.dropped);
      return;
    case Engage::Hidden:
      Call(hooks.hidden);
      return;
    case Engage::Taken:
    case Engage::Lost:
      return;
    case Engage::Ready:
      break;
  }
  const bool aimed = hooks.aim ? hooks.aim() : true;
  if (hooks.timerInSight) fireElapsed += dt;
  switch (FireTurn(fireElapsed, unit.fireRate, unit.magazine, aimed)) {
    case Turn::Shoot:
      Call(hooks.shoot);
      break;
    case Turn::Reload:
      Call(hooks.reload);
      break;
    case Turn::Wait:
      Call(hooks.wait);
      break;
  }
}

// `fire` and `reload` must be set, since they are called without a test and an empty std::function
// throws. The hooks hold references to the local `f`, which is fine because GunnerFrame runs them
// before it returns.
void RiflePoseFrame(Unit& unit, Ref<Transform>& myTarget, Animator* anim, float& fireElapsed, float dt,
                    const RifleHooks& hooks) {
  // One pointer a hook, which std::function keeps without allocating.
  struct Frame {
    Unit& unit;
    Ref<Transform>& myTarget;
    Animator* anim;
    const RifleHooks& hooks;
  } f{unit, myTarget, anim, hooks};
  GunnerHooks g;
  g.choose = hooks.choose;
  g.timerInSight = true;
  g.none = [&f] {
    if (IdlePose(f.anim, f.unit.magazine)) (f.hooks.idleReload ? f.hooks.idleReload : f.hooks.reload)();
  };
  g.dropped = [&f] { SetBool(f.anim, "Firing", false); };
  // Out of sight the timers wait too: an empty magazine does not reload.
  g.aim = [&f] {
    bool aimed = true;
    if (f.hooks.aim) aimed = f.hooks.aim();
    else FaceLevel(*f.unit.transform(), f.myTarget->position());
    SetBool(f.anim, "Firing", true);
    return aimed;
  };
  g.shoot = [&f] {
    SetBool(f.anim, "Relaoding", false);
    f.hooks.fire();
  };
  g.reload = [&f] { f.hooks.reload(); };
  GunnerFrame(unit, myTarget, fireElapsed, dt, g);
}

// `fire`, `reload` and `aim` must be set; only `hidden` may be empty. The aim hook has no say in
// the shot: it counts as aimed every time, so timer and magazine alone decide.
void PlacedPoseFrame(Unit& unit, Ref<Transform>& myTarget, Animator* anim, float& fireElapsed, float dt,
                     const PlacedHooks& hooks, bool sightTest) {
  GunnerHooks g;
  g.sightTest = sightTest;
  g.none = [anim] { SetBool(anim, "Placed", false); };
  g.hidden = [&hooks] { Call(hooks.hidden); };
  g.aim = [&hooks] {
    hooks.aim();
    return true;
  };
  g.shoot = [&hooks] { hooks.fire(); };
  g.reload = [&hooks] { hooks.reload(); };
  GunnerFrame(unit, myTarget, fireElapsed, dt, g);
}

// The returned hooks keep references to `unit` and `myTarget`, so both must outlive them. Aim,
// shoot and reload are left empty for the caller to fill in.
GunnerHooks ArmouredFirstHooks(Unit& unit, Ref<Transform>& myTarget, Animator* anim) {
  GunnerHooks g;
  g.choose = [&unit, &myTarget] { return TakeArmouredFirst(unit, myTarget); };
  g.sightTest = false;
  g.none = [anim] {
    SetBool(anim, "Attacking", false);
    SetBool(anim, "Firing", false);
  };
  g.dropped = [anim] { SetBool(anim, "Firing", false); };
  return g;
}

bool TakeArmouredFirst(Unit& unit, Ref<Transform>& myTarget) {
  TargetList& list = unit.enemies;
  int chosen = -1;
  // An entry was active to be listed, so its marker, if any, is awake.
  if (ArmoredController::AwakeCount() > 0)
    for (size_t i = 0; i < list.size() && chosen < 0; ++i)
      if (GameObject* g = list[i].get(); g && g->GetComponent<ArmoredController>()) chosen = static_cast<int>(i);
  if (chosen < 0) chosen = NearestEntry(list, unit.transform()->position());
  if (chosen < 0) return false;
  GameObject* g = list[chosen].get();
  if (g->activeInHierarchy()) myTarget = g->transform();
  else unit.RemoveEnemyAt(chosen);
  // False even when a target was set, because no sight ray was cast; ArmouredFirstHooks turns the
  // sight test off to match.
  return false;
}

void ArmEnemyShot(Animator* anim, bool hasMuzzle, bool held, float& reloadElapsed, bool& startFiring) {
  if (!hasMuzzle || held) return;
  reloadElapsed = 0;
  if (anim) {
    anim->SetBool("Attacking", true);
    anim->SetBool("Firing", true);
  }
  startFiring = true;
}

void EnemyReload(EnemyUnit& enemy, float& elapsed, float dt, float delay, int capacity,
                 const std::vector<std::string>& clips) {
  if (!ReloadTimer(elapsed, dt, delay)) return;
  if (AudioSource* s = enemy.GetAudioSource(); s && !clips.empty()) {
    s->clip = RandomClip(clips);
    s->Play();
  }
  // The refill does not depend on the sound: without a source or clips the reload is silent but
  // still happens.
  enemy.magazine = capacity;
}

float LobImpulse(float s) {
  struct Row {
    float above, impulse;
  };
  // The rows must stay in falling order, since the first one exceeded wins. For s = 5000 (about 71
  // units away) the first three fail and 4500 gives 35; the limits are strict, so exactly 2000
  // gives 20.
  static constexpr Row rows[] = {{11000, 44}, {8000, 41}, {6100, 38}, {4500, 35}, {3100, 32}, {2500, 28}, {2000, 25}};
  for (const Row& r : rows)
    if (s > r.above) return r.impulse;
  return 20;
}

std::string RandomClip(const std::vector<std::string>& clips) {
  if (clips.empty()) return "";
  // Relies on Range leaving out its upper bound: three clips need indices 0 to 2.
  return clips[Random::Range(0, static_cast<int>(clips.size()))];
}

void PlayReloadSound(Unit& unit, const std::vector<std::string>& clips, bool& reloadingToggle) {
  if (reloadingToggle || clips.empty()) return;
  unit.SetAudioClip(RandomClip(clips));
  if (AudioSource* s = unit.GetAudioSource()) s->Play();
  // Stays set until the caller clears it, which it must do for the next reload to be heard. With
  // no clips it is not set at all.
  reloadingToggle = true;
}

void PlayShotSound(ObjectPooler* pooler, const Vec3& position, const std::vector<std::string>& clips, float maxDistance,
                   float volume) {
  if (!pooler) return;
  AudioSource* s = pooler->SpawnAudioFromPool("AudioSource", position, Quat(1, 0, 0, 0));
  if (!s || clips.empty()) return;
  s->clip = RandomClip(clips);
  if (maxDistance > 0) s->maxDistance = maxDistance;
  if (volume > 0) s->volume = volume;
  s->Play();
}

// The copy is an object of its own, so the sound plays on after the shell that asked for it is
// switched off. With no source, no clips or a clip that Find does not know, the delay is 0.
void PlayBlastCopy(const GameObject* prefab, const Vec3& position, const std::vector<std::string>& clips) {
  if (!prefab) return;
  GameObject* copy = Instantiate(prefab, position, Quat(1, 0, 0, 0));
  auto* s = copy->GetComponent<AudioSource>();
  float length = 0;
  if (s && !clips.empty()) {
    s->clip = RandomClip(clips);
    s->Play();
    if (auto clip = AudioClip::Find(s->clip)) length = clip->length();
  }
  Destroy(copy, length);
}

bool EnemyShotMisses(float distance, float range, const AccuracyBands& bands, Vec3& offset) {
  // Drawn before the distance is looked at, so `offset` is filled even for a shot that hits;
  // callers must apply it only when the result is true.
  offset.x = Random::Range(-8.f, 8.f);
  offset.y = 0;
  offset.z = Random::Range(-8.f, 8.f);
  if (distance < range / bands.sureShare) return false;
  return Misses(distance, range, Random::value(), bands);
}

void AimEnemyShot(Transform& muzzle, const Vec3& from, const Vec3& aim, float range, const AccuracyBands& bands) {
  Vec3 offset;
  const bool off = EnemyShotMisses(math::Distance(from, aim), range, bands, offset);
  muzzle.LookAt(off ? aim + offset : aim);
}

void HitEffect(ObjectPooler* pooler, const EnemyUnit& enemy, GameObject& struck, const Vec3& bulletPos,
               bool carsBurst) {
  if (!pooler) return;
  const char* fx = "Blood";
  Vec3 at = struck.transform()->position();
  switch (enemy.enemyType) {
    case EnemyType::Mg:
    case EnemyType::Motorcycle:
    case EnemyType::Tank:
    case EnemyType::HT_VE:
    case EnemyType::BigTank:
      fx = "Hitmetal";
      at = bulletPos;
      break;
    case EnemyType::Car:
    case EnemyType::CarBayonet:
      if (carsBurst) fx = "Bofors40mmEx01";
      break;
    default:
      break;
  }
  if (GameObject* effect = pooler->SpawnFromPool(fx, at, Quat(1, 0, 0, 0))) effect->transform()->LookAt(bulletPos);
}

// With the default bands and range 90, a shot below 30 does not miss, one below 60 misses for v up
// to 0.5, and one from 60 on for v up to 0.8, also beyond the range itself.
bool Misses(float distance, float range, float v, const AccuracyBands& bands) {
  if (distance < range / bands.sureShare) return false;
  return distance < range / bands.midShare ? v <= bands.midMiss : v <= bands.farMiss;
}

Vec3 AimPoint(const Vec3& target, float distance, float range, const AccuracyBands& bands) {
  // Returns before any draw, so a sure shot takes nothing from the random generator; further off a
  // hit takes one draw and a miss three.
  if (distance < range / bands.sureShare) return target + Vec3(0, 2, 0);
  if (!Misses(distance, range, Random::value(), bands)) return target + Vec3(0, 2, 0);
  float u = Random::Range(-10.f, 10.f);
  float w = Random::Range(-10.f, 10.f);
  return target + Vec3(u, 2, w);
}

// With radius 12 and the default shares, distances below 4, 6 and 12 give 1, 2 and 3. Callers must
// rule out 0 before dividing by the result.
int SplashBand(float distance, float radius, float innerShare, float middleShare) {
  if (distance < radius / innerShare) return 1;
  if (distance < radius / middleShare) return 2;
  if (distance < radius) return 3;
  return 0;
}

void ForEachEnemyCollider(const Vec3& center, float radius, const std::function<void(EnemyUnit&, GameObject&)>& fn) {
  // Copied first: a hit may switch colliders off or move them.
  std::vector<Ref<Collider>> found;
  for (Collider* c : Physics::OverlapSphere(center, radius)) found.emplace_back(c);
  for (auto& c : found) {
    // An earlier call of `fn` may have removed this collider's object.
    if (!c) continue;
    GameObject* g = c->gameObject();
    if (EnemyUnit* e = g->GetComponent<EnemyUnit>()) fn(*e, *g);
  }
}

void ThrowMine(GameObject* mineTemplate, const Vec3& at, float yaw, float impulse, bool alongRight) {
  if (!mineTemplate) return;
  GameObject* m = Instantiate(mineTemplate, at + Vec3(0, 10, 0), Quat(1, 0, 0, 0));
  Transform* t = m->transform();
  const Vec3 e = t->eulerAngles();
  // Turned before the throw, because the direction below is read from the turned transform.
  t->setEulerAngles(Vec3(e.x, e.y + yaw, e.z));
  if (auto* body = m->GetComponent<Rigidbody>()) {
    // A kinematic body does not answer to forces, so this must come before AddForce.
    body->isKinematic = false;
    body->AddForce((alongRight ? t->right() : t->forward()) * impulse, ForceMode::Impulse);
  }
}

bool WallAhead(Transform& who) {
  RaycastHit hit;
  if (!Physics::SphereCast(who.position() + Vec3(0, 2, 0), 5, who.forward() * 10.f, hit, 0.12f, Physics::AllLayers))
    return false;
  GameObject* g = hit.gameObject();
  // Only the hit that was handed back is judged: with any other tag the answer is no.
  return g && (g->CompareTag("Block") || g->CompareTag("HitMetal") || g->CompareTag("HitConcrete"));
}

Vec3 RunnerHeading(Transform& who, const Vec3& target, bool swerving) {
  const Vec3 here = who.position();
  // From (10, 0, 50) with the target at (0, 0, 0), a swerve aims at (100, 0, 50) and the heading
  // is (90, 0, 0). The heading is not normalized, so its length is the distance to that point.
  const Vec3 at = swerving ? Vec3(target.x + 100, target.y, here.z) : target;
  if (math::SqrMagnitude(at - here) > 1e-12f) who.LookAt(at);
  return at - here;
}

bool Latch(UpgradesManager* manager, std::string_view key, bool& latch) {
  // The latch is tested first, which spares the Owned lookup in every frame after the key was
  // taken.
  if (latch || !manager || !manager->Owned(key)) return false;
  latch = true;
  return true;
}

// Latches one key a call at most, in list order; when several are owned, the others follow in
// later calls. With the first already latched and only the third newly owned, the result is 2.
int LatchFirst(UpgradesManager* manager, std::initializer_list<std::pair<const char*, bool*>> keys) {
  int i = 0;
  for (auto& [key, flag] : keys) {
    if (Latch(manager, key, *flag)) return i;
    ++i;
  }
  return -1;
}

void ShowUpgradeEffect(UpgradesManager* manager, const Unit& unit) {
  if (manager && unit.longPlaced) manager->UpgradeEffect(unit.transform()->position());
}

}  // namespace combat
