#pragma once
// What the enemy gunners with a walk, halt, fire and reload cycle keep and do
// alike beside their EnemyUnit (the rifleman, the sniper, and through
// EnemyFireCycle the armoured car and the bazooka soldier): their fire-cycle
// fields, the walk along the path and the halt to face and fire. The firing
// clip's events make the shots, in each kind's InstantiadBullet.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class EnemyUnit;
class ObjectPooler;

class EnemyGunnerState {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<engine::Transform> bulletProjector;
  int magazineCapacity;
  float fireElapsedTime = 0;
  float fireRate = 0.2f;
  float reloadingElapsedTime = 0;
  float relaodingDelay = 1;
  engine::Ref<engine::Animator> anim;
  bool startFiring = false;
  engine::Ref<engine::GameObject> dust;
  engine::Ref<ObjectPooler> objectPooler;

 protected:
  explicit EnemyGunnerState(int capacity) : magazineCapacity(capacity) {}

  void SetBool(const char* name, bool value);
  void ShowDust(bool value);
  // The scene's pool, looked up again when none is kept.
  ObjectPooler* Pool();
  // A step along the path: "Firing" off, the dust on.
  void Walk();
  // Halted: `self` faces the target, "Firing" on, the dust off, then the
  // shot step. An empty magazine reloads (with a clip from `reloadClips`
  // when it is full again); a due shot begins unless the battle's hold-fire
  // flag is up and the kind is `heldByStopFire`.
  void HaltAndFire(engine::Transform& self, bool heldByStopFire, const std::vector<std::string>& reloadClips = {});
};
