#pragma once
// The drive, halt, fire and reload cycle that the armoured car and the
// bazooka soldier share, beside their EnemyUnit: they drive while nothing is
// engaged, face and fire at an engaged target (or at the base from the last
// waypoint), and refill an empty magazine after the reload time. The firing
// clip's events make the shots, in the kinds' InstantiadBullet.
#include "battle/IPooledObject.h"
#include "enemies/EnemyGunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyFireCycle : public engine::Component, public IPooledObject, public EnemyGunnerState {
 public:
  EnemyFireCycle() : EnemyGunnerState(10) {}

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    t.field("enemyUnit", &T::enemyUnit);
    t.field("bulletProjector", &T::bulletProjector);
    t.field("magazineCapacity", &T::magazineCapacity);
    t.field("fireRate", &T::fireRate);
    t.field("relaodingDelay", &T::relaodingDelay);
    t.field("anim", &T::anim);
    t.field("dust", &T::dust);
  }

 protected:
  // Whether the battle's hold-fire flag stops a new shot of this kind.
  virtual bool HeldByStopFire() const = 0;
};
