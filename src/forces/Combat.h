#pragma once
// Rules shared by the player's units and the enemies, and the small shapes
// that their controllers would otherwise repeat: the target-list step, the
// fire cycle (one gunner frame with hooks for what a kind does its own way,
// the shot from the pool and its fields), the accuracy bands, the
// three-band splash and the upgrade latch.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}  // namespace engine
class EnemyUnit;
class ObjectPooler;
class Unit;
class UpgradesManager;

namespace combat {

// A hit of `value` against `armor` with armour penetration `penetration`
// takes value - max(armor - penetration, 0), or 2.5 when that is below zero.
float DamageAfterArmor(float value, float armor, int penetration);

// ---- target lists -----------------------------------------------------------

using TargetList = std::vector<engine::Ref<engine::GameObject>>;

// Index of the nearest present entry of `list` that `accept` takes, measured
// from `from`; the first of equally near entries wins. -1 when there is none.
// `accept` (a line-of-sight ray, say) is asked nearest entry first and only
// until one is taken, so it must not change anything.
int NearestEntry(const TargetList& list, const engine::Vec3& from,
                 const std::function<bool(engine::GameObject&)>& accept = {});

// Entry 0 of a list as a new target: the entry when it is present and active;
// otherwise it is dropped from the list and nullptr comes back.
engine::GameObject* TakeFirstEntry(TargetList& list);

// The nearest present entry that `accept` takes (all, without it) as the
// new target: an active entry becomes `myTarget`, an inactive one is dropped
// from the unit's list. True when `myTarget` was set; with no candidate it
// stays as it was.
bool TakeNearest(Unit& unit, engine::Ref<engine::Transform>& myTarget,
                 const std::function<bool(engine::GameObject&)>& accept = {});
// Turns `who` about its vertical axis to face `at`.
void FaceLevel(engine::Transform& who, const engine::Vec3& at);
// Turns `who` to look at `at`, unless `at` is where it stands; and the
// same for its `barrel`, when there is one.
void Face(engine::Transform& who, const engine::Vec3& at);
void Face(engine::Transform& who, engine::Transform* barrel, const engine::Vec3& at);

// The enemy on a target object, or nullptr.
EnemyUnit* EnemyOf(const engine::GameObject* target);
// A target whose enemy has died (an object without EnemyUnit counts as alive).
bool IsDeadEnemy(const engine::GameObject* target);

// ---- fire cycle ------------------------------------------------------------

// The shot timer: adds the frame time, and tells whether a shot is due.
bool FireTimer(float& elapsed, float dt, float fireRate);
// The reload timer: adds the frame time; when it reaches `delay` it starts
// over and true comes back (refill the magazine then).
bool ReloadTimer(float& elapsed, float dt, float delay);
// The shot step, after the timer has been advanced: a shot when `elapsed`
// has reached `fireRate`, the gun is `aimed` and the magazine holds a round
// (the timer starts over); a reload when the magazine is empty; else a wait.
enum class Turn { Shoot, Reload, Wait };
Turn FireTurn(float& elapsed, float fireRate, int magazine, bool aimed = true);
// The enemies' order of the same step: an empty magazine reloads and the
// timer waits; otherwise the timer runs and a shot is due once it reaches
// `fireRate` (it starts over).
Turn EnemyFireTurn(float& elapsed, float dt, float fireRate, int magazine);
// A clip picked at random from `clips`, or "" for none.
std::string RandomClip(const std::vector<std::string>& clips);
// Plays one reload clip on the unit's own source, once per magazine.
void PlayReloadSound(Unit& unit, const std::vector<std::string>& clips, bool& reloadingToggle);
// A blast sound that is not pooled: a copy of `prefab` (a sound-source
// template) at `position` plays a clip picked from `clips` and is destroyed
// once the clip is over.
void PlayBlastCopy(const engine::GameObject* prefab, const engine::Vec3& position,
                   const std::vector<std::string>& clips);

// A pooled "AudioSource" at `position` plays a clip picked from `clips`;
// a `maxDistance` or `volume` above 0 is set on the source first.
void PlayShotSound(ObjectPooler* pooler, const engine::Vec3& position, const std::vector<std::string>& clips,
                   float maxDistance = 0, float volume = 0);

// The effect of a bullet at `bulletPos` striking `struck` (the enemy's
// object), turned to face the bullet: "Hitmetal" at the bullet on metal
// kinds, "Bofors40mmEx01" on the enemy for cars when `carsBurst`, else
// "Blood" on the enemy.
void HitEffect(ObjectPooler* pooler, const EnemyUnit& enemy, engine::GameObject& struck,
               const engine::Vec3& bulletPos, bool carsBurst);

// A shot taken from the pool: the projectile `T` of kind `type` at the
// muzzle, facing as it faces, handed to `load` for its fields, then the
// muzzle effect `flash` (none when null) at the same place. False when there
// is no pool.
template <class T, class Pool, class Load>
bool Shoot(Pool* pool, typename Pool::Pooltype type, const char* tag, const engine::Transform& muzzle, Load&& load,
           const char* flash = "MuzzleFlash") {
  if (!pool) return false;
  const engine::Vec3 at = muzzle.position();
  const engine::Quat facing = muzzle.rotation();
  if (T* shot = pool->template SpawnAs<T>(type, tag, at, facing)) load(*shot);
  if (flash) pool->SpawnFromPool(flash, at, facing);
  return true;
}
// What a unit hands the projectile it fires: its damage, its speed, itself
// as the shooter and, when the kind slows at all and the unit can, its
// slowing.
template <class Bullet, class Shooter>
void LoadShot(Bullet& b, Shooter& unit) {
  b.SetDamage(unit.damage);
  b.SetSpeed(unit.bulletSpeed);
  b.SetUnitTag(&unit);
  if constexpr (requires { b.SetSlowing(unit.slowingSpeed); })
    if (unit.canSlow) b.SetSlowing(unit.slowingSpeed);
}
// The same for an enemy's projectile: damage, speed and shooter.
template <class Bullet, class Shooter>
void LoadEnemyShot(Bullet& b, Shooter& enemy) {
  b.damage = enemy.damage;
  b.speed = enemy.bulletSpeed;
  b.soldierTag = &enemy;
}

// ---- a unit's target step ------------------------------------------------------

// What the target step came to.
enum class Engage {
  None,     // the list is empty: no target
  Dropped,  // there was no target and entry 0 was gone: dropped from the list
  Taken,    // there was no target: entry 0 became it, engaged from the next frame
  Lost,     // the target is gone or its enemy dead (dropped from the list)
  Hidden,   // out of sight: the gun waits
  Ready,    // in sight: face it and take the shot step
};
// The target step of the unit controllers over `unit`'s ground list. With a
// target, `choose` may take a better one and tells whether it has just seen
// it, which spares the second look; by default it is TakeNearest among the
// visible entries. Without `sightTest` there is no look.
Engage StepTarget(Unit& unit, engine::Ref<engine::Transform>& myTarget, const std::function<bool()>& choose = {},
                  bool sightTest = true);
// The rifle pose with no enemy in the list: not attacking, not firing, and
// with a round in the magazine not reloading either. True when the magazine
// is empty, for the caller to reload.
bool IdlePose(engine::Animator* anim, int magazine);
// What differs in the frame of the unit gunners; a hook left empty does
// nothing.
struct GunnerHooks {
  std::function<bool()> choose = {};  // as in StepTarget
  bool sightTest = true;              // as in StepTarget
  // The fire timer runs only with the target in sight, after the aim (else
  // every frame, before the target step).
  bool timerInSight = false;
  std::function<void()> none = {};     // the list is empty
  std::function<void()> dropped = {};  // there was no target and entry 0 was gone
  std::function<void()> hidden = {};   // the target is out of sight
  // With the target in sight: turns to it; true when the shot may go.
  std::function<bool()> aim = {};
  std::function<void()> shoot = {};   // the shot step: a shot is due
  std::function<void()> reload = {};  // the magazine is empty
  std::function<void()> wait = {};    // neither
};
// A unit gunner's frame: the target step, then with the target in sight the
// aim and the shot step (FireTurn), each outcome handed to its hook.
void GunnerFrame(Unit& unit, engine::Ref<engine::Transform>& myTarget, float& fireElapsed, float dt,
                 const GunnerHooks& hooks);

// What differs in the frame of the gunners that share the rifle pose
// ("Attacking", "Firing", "Relaoding").
struct RifleHooks {
  std::function<void()> fire;    // starts a shot
  std::function<void()> reload;  // the reload step of an empty magazine
  // Turns to the target; true when the shot may go. By default the unit
  // turns level to face it.
  std::function<bool()> aim = {};
  std::function<bool()> choose = {};  // as in StepTarget
  // The reload with no enemy in the list; by default `reload`.
  std::function<void()> idleReload = {};
};
// Their frame: the target step (dropping a gone entry 0 stops "Firing");
// with no enemy the idle pose, and the reload of an empty magazine; with
// the target in sight, the aim, "Firing" on, the timer advanced by `dt`
// and the shot step, whose shot leaves the reload pose first.
void RiflePoseFrame(Unit& unit, engine::Ref<engine::Transform>& myTarget, engine::Animator* anim, float& fireElapsed,
                    float dt, const RifleHooks& hooks);
// What differs in the frame of the gunners that share the "Placed" pose.
struct PlacedHooks {
  std::function<void()> fire;    // starts a shot
  std::function<void()> reload;  // the reload step of an empty magazine
  std::function<void()> aim;     // turns to the target
  std::function<void()> hidden = {};  // the target is out of sight
};
// Their frame: the timer advanced by `dt`, then the target step (without
// `sightTest`, no look); with no enemy "Placed" goes off; with the target in
// sight, the aim and the shot step.
void PlacedPoseFrame(Unit& unit, engine::Ref<engine::Transform>& myTarget, engine::Animator* anim, float& fireElapsed,
                     float dt, const PlacedHooks& hooks, bool sightTest = true);
// The hooks that the gunners taking an armoured car first (TakeArmouredFirst,
// no sight test) share: with no enemy neither "Attacking" nor "Firing",
// and a gone entry 0 stops "Firing".
GunnerHooks ArmouredFirstHooks(Unit& unit, engine::Ref<engine::Transform>& myTarget, engine::Animator* anim);
// An armoured car anywhere in the list first (the earliest one), else the
// nearest entry, with no sight test: an active one becomes `myTarget`, a
// gone one is dropped from the list. False: it has not looked.
bool TakeArmouredFirst(Unit& unit, engine::Ref<engine::Transform>& myTarget);
// TakeNearest among the entries `unit` can see.
bool TakeNearestVisible(Unit& unit, engine::Ref<engine::Transform>& myTarget);

// ---- an enemy gunner's cycle ----------------------------------------------------

// A shot begins: the reload timer starts over, "Attacking" and "Firing" go
// on and the firing clip's event may fire. Nothing without a muzzle, nor
// while `held` by the battle's hold-fire flag.
void ArmEnemyShot(engine::Animator* anim, bool hasMuzzle, bool held, float& reloadElapsed, bool& startFiring);
// The reload timer; when it runs out a clip from `clips` plays on the
// enemy's own source and the magazine holds `capacity` again.
void EnemyReload(EnemyUnit& enemy, float& elapsed, float dt, float delay, int capacity,
                 const std::vector<std::string>& clips = {});

// The impulse of a lobbed shell over the squared distance `s` to its target:
// 44 beyond 11000 down to 25 beyond 2000, else 20.
float LobImpulse(float s);

// ---- accuracy --------------------------------------------------------------

// Beyond `range` / `sureShare` a draw v in [0, 1] decides: up to
// `range` / `midShare` the shot misses when v <= `midMiss`, further off when
// v <= `farMiss`.
struct AccuracyBands {
  float sureShare = 3;
  float midShare = 1.5f;
  float midMiss = 0.5f;
  float farMiss = 0.8f;
};
bool Misses(float distance, float range, float v, const AccuracyBands& bands = {});
// The aim point: the target + (0, 2, 0), or + (u, 2, w) with u and w uniform
// in -10..10 when the roll misses. Draws from the game's random generator.
engine::Vec3 AimPoint(const engine::Vec3& target, float distance, float range, const AccuracyBands& bands = {});
// The enemy gunners' roll: two offsets drawn uniformly from -8..8 come back
// in `offset` (x, 0, z); beyond the sure band a draw v in [0, 1] then
// decides. True when the shot misses and the offsets apply.
bool EnemyShotMisses(float distance, float range, const AccuracyBands& bands, engine::Vec3& offset);
// An enemy gunner at `from` aims: `muzzle` looks at `aim`, or at `aim` moved
// by the offsets when the roll above misses.
void AimEnemyShot(engine::Transform& muzzle, const engine::Vec3& from, const engine::Vec3& aim, float range,
                  const AccuracyBands& bands);

// ---- splash ----------------------------------------------------------------

// Three bands of a blast of radius `radius`: 1 (full damage) below
// radius / `innerShare`, 2 (half) below radius / `middleShare`, 3 (a third)
// below radius, 0 outside. The result divides the damage.
int SplashBand(float distance, float radius, float innerShare = 3, float middleShare = 2);

// Every collider within `radius` of `center` whose own object carries an
// EnemyUnit, one call per collider, in the query's order: for blasts whose
// damage is not banded (shell and rocket splash). Banded blasts go through
// projectile::ForEachEnemyInBlast (battle/Projectile.h).
void ForEachEnemyCollider(const engine::Vec3& center, float radius,
                          const std::function<void(EnemyUnit&, engine::GameObject&)>& fn);

// A mine copied from `mineTemplate` 10 above `at`, turned by `yaw` and
// thrown with `impulse` along its forward (or right) direction; it lies
// down armed where it lands on a road.
void ThrowMine(engine::GameObject* mineTemplate, const engine::Vec3& at, float yaw, float impulse, bool alongRight);

// ---- road runners ------------------------------------------------------------

// The wall probe of the units that run along the road: a sphere of radius 5
// cast a short way ahead from 2 above `who` meets a wall ("Block",
// "HitMetal" or "HitConcrete").
bool WallAhead(engine::Transform& who);
// Where a road runner heads: at `target`, or, while it swerves from a wall,
// at a point 100 further along the world x axis at its own depth. Turns
// `who` to face that way and gives the heading.
engine::Vec3 RunnerHeading(engine::Transform& who, const engine::Vec3& target, bool swerving);

// ---- upgrade latch -----------------------------------------------------------

// Sets `latch` when `key` is owned and not yet latched; true when it did.
bool Latch(UpgradesManager* manager, std::string_view key, bool& latch);
// The first of `keys` that is owned and not yet latched gets latched: its
// index comes back, or -1 when none did.
int LatchFirst(UpgradesManager* manager, std::initializer_list<std::pair<const char*, bool*>> keys);
// The upgrade visual above a unit that has stood for more than 2 s.
void ShowUpgradeEffect(UpgradesManager* manager, const Unit& unit);

}  // namespace combat
