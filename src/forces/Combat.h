#pragma once
// Rules shared by the player's units and the enemies, and the small shapes
// that every unit controller repeats: the target-list step, the fire cycle,
// the accuracy bands, the three-band splash and the upgrade latch.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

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
bool Latch(UpgradesManager* manager, const std::string& key, bool& latch);
// The first of `keys` that is owned and not yet latched gets latched: its
// index comes back, or -1 when none did.
int LatchFirst(UpgradesManager* manager, std::initializer_list<std::pair<const char*, bool*>> keys);
// The upgrade visual above a unit that has stood for more than 2 s.
void ShowUpgradeEffect(UpgradesManager* manager, const Unit& unit);

}  // namespace combat

namespace combat {


}  // namespace combat
