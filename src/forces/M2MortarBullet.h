#pragma once
// The one ballistic shell, pooled under "UnitM2MortarBullet" and
// "UnitM7Bullet": pushed once by its shooter (the player's mortar or grenade
// launcher, or the enemy mortar crew), carried by its rigid body, nose along
// its flight. It bursts on the first ground piece it enters: on "EnemyPath"
// ground among the enemies, on "CanPlaceOn" ground among the player's units,
// in three bands.
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}
class ItemManager;
class UpgradesManager;

class M2MortarBullet : public Projectile<int> {
 public:
  float radious = 30;
  float slowing = 0;
  std::vector<std::string> explosionsAudio;
  engine::Ref<engine::GameObject> audioSourcePrefab;
  engine::Ref<engine::Rigidbody> myRigidbody;
  engine::Ref<UpgradesManager> upgradesManager;

  M2MortarBullet() { waitAfterDie = 6; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Each shooter's setter clears the other side's tag: a pooled shell serves
  // both sides in turn, and must not burst with a firer of an earlier flight.
  void SetUnitTag(Unit* value);
  void SetSoldierTag(EnemyUnit* value);
  void SetSlowing(float value) { slowing = value; }
  const ShooterTag<Unit>& UnitTag() const { return unitTag; }
  const ShooterTag<EnemyUnit>& SoldierTag() const { return soldierTag; }

  // The nose-up angle of a flight with velocity `v`, in degrees, from the
  // horizontal speed whichever way it heads.
  static float Pitch(const engine::Vec3& v);

  static void Reflect(engine::TypeBuilder<M2MortarBullet>& t);

 protected:
  // A shell that timed out still carries its old velocity: it starts still.
  void OnRespawn() override;
  void Fly(float dt) override;

 private:
  void Burst(bool onEnemyGround);
  bool OnRoad() const;

  ShooterTag<Unit> unitTag;
  ShooterTag<EnemyUnit> soldierTag;
  engine::Ref<ItemManager> itemManager;
};
