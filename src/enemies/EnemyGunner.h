#pragma once
// The machine gunner that rides on an enemy vehicle's child object (the big
// tank's turret, the motorcycle's sidecar): turns to the first unit of its
// target list and fires at it while it lives, through its firing clip's
// events; when the vehicle dies it falls off under physics.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class Rigidbody;
class SphereCollider;
}  // namespace engine
class EnemyUnit;
class ObjectPooler;
class Unit;

class EnemyGunner : public engine::Component {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> bulletProjector;
  engine::Ref<ObjectPooler> objectPooler;
  std::vector<std::string> shooting;
  engine::Ref<engine::Transform> targeted;
  bool dead = false;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::SphereCollider> cc;
  bool dontkillme = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // One bullet; called by the firing clip's events.
  void InstantiadBullet();
  // Back in the seat: riding, collider off, animator on, at the pose the
  // template gave it.
  void Seat();

  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    t.field("bulletProjector", &T::bulletProjector);
    t.field("shooting", &T::shooting);
    t.field("rb", &T::rb);
    t.field("cc", &T::cc);
    t.field("dontkillme", &T::dontkillme);
    t.method("InstantiadBullet", &T::InstantiadBullet);
  }

 protected:
  virtual std::vector<engine::Ref<Unit>>& Targets() = 0;
  virtual void FoundEnemy() {}

 private:
  void SetFire(bool value);
  engine::Vec3 seatPosition{0, 0, 0};
  engine::Quat seatRotation{1, 0, 0, 0};
};
