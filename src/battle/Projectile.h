#pragma once
// The shape every pooled projectile of both sides is written on: flight
// speed, damage, push force and lifetime, the lifetime restored at each pool
// spawn, the countdown that switches a spent projectile off, and the straight
// flight along its facing. A kind adds its own fields, its hit rule
// (OnTriggerEnter or OnCollisionEnter) and its Reflect list. See
// docs/projectiles.md.
#include <functional>

#include "battle/IPooledObject.h"
#include "enemies/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "forces/UnitWeapon.h"

class EnemyUnit;
class ObjectPooler;
class Unit;

template <class Shooter>
struct ShooterKind;
template <>
struct ShooterKind<Unit> {
  using type = UnitWeapon;
};
template <>
struct ShooterKind<EnemyUnit> {
  using type = EnemyType;
};

// Who fired a projectile (a player Unit or an EnemyUnit). Setting it keeps a
// handle to the shooter and copies the shooter's armour penetration and kind,
// since the shooter may be dead and gone before the projectile lands; the
// handle then reads as none while the copies stay.
template <class Shooter>
class ShooterTag {
 public:
  using Kind = typename ShooterKind<Shooter>::type;

  void Set(Shooter* shooter);
  ShooterTag& operator=(Shooter* shooter) {
    Set(shooter);
    return *this;
  }
  ShooterTag& operator=(const engine::Ref<Shooter>& shooter) {
    Set(shooter.get());
    return *this;
  }

  // The shooter, or nullptr once it is gone (or when none was set).
  Shooter* get() const { return shooter_.get(); }
  explicit operator bool() const { return static_cast<bool>(shooter_); }
  // A shooter was set, whether or not it still exists.
  bool fired() const { return fired_; }
  int armorPenetration() const { return armorPenetration_; }
  Kind kind() const { return kind_; }

 private:
  engine::Ref<Shooter> shooter_;
  bool fired_ = false;
  int armorPenetration_ = 0;
  Kind kind_{};
};

// `Damage` is int or float, as the kind's design gives it.
template <class Damage>
class Projectile : public engine::Component, public IPooledObject {
 public:
  int speed = 0;  // units per second along the facing
  Damage damage = 0;
  float force = 0;  // push handed to what it hits
  // Life left in seconds; the template's value is the lifetime.
  float waitAfterDie = 2;

  void Start() override;
  void FixedUpdate() override;
  // The pool's reset: the lifetime is restored from the one recorded at the
  // first spawn, the object is switched on, then OnRespawn runs. Nothing
  // else is reset here: what the shooter does not write carries over.
  void OnObjectSpawn() final;

  void SetSpeed(int value) { speed = value; }
  void SetDamage(Damage value) { damage = value; }

  // The base fields a template may set; a kind's own Reflect lists its
  // fields first and then calls this.
  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    t.field("force", &T::force);
    t.field("waitAfterDie", &T::waitAfterDie);
  }

 protected:
  // What else a kind resets at every spawn.
  virtual void OnRespawn() {}
  // One physics step of flight while alive; by default straight along the
  // facing. Homing kinds turn first or after.
  virtual void Fly(float dt);
  // The scene's pool, looked up again when the one kept is gone.
  ObjectPooler* Pool();

  engine::Ref<ObjectPooler> objectPooler;
  float waitTemp = 0;  // the template lifetime

 private:
  void RecordLifetime();
  bool lifetimeKnown = false;
};

// The hit filters and the three-band blast shared by the projectiles.
namespace projectile {

// The side filter. The enemy struck when `other` is tagged "EnemyUnit" and
// its object carries an EnemyUnit; nullptr for anything else ("Block"
// scenery, a tagged object without the component), which the projectile
// flies through.
EnemyUnit* EnemyStruck(engine::Collider& other);
// The same for the player's side: tagged "Unit", with a Unit on its object or
// one of its parents.
Unit* UnitStruck(engine::Collider& other);

// The hit point of a direct hit: `at` plus three whole numbers drawn from -5 to 4.
engine::Vec3 HitPoint(const engine::Vec3& at);

// Every collider within `radius` of `center` whose own object carries an
// EnemyUnit (or a Unit), with its damage band by the distance to that object
// (1 full, 2 half, 3 a third: combat::SplashBand with the same shares);
// colliders outside every band are skipped. One call per collider, so an
// object with two colliders in reach is hit twice. Divide the damage by the
// band in the projectile's own damage type (int damage divides as integers).
void ForEachEnemyInBlast(const engine::Vec3& center, float radius, const std::function<void(EnemyUnit&, int band)>& fn,
                         float innerShare = 3, float middleShare = 2);
void ForEachUnitInBlast(const engine::Vec3& center, float radius, const std::function<void(Unit&, int band)>& fn,
                        float innerShare = 3, float middleShare = 2);

}  // namespace projectile
