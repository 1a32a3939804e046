#pragma once
// The player side's rocket, pooled under "UnitBazookaBullet" (and the
// commander's special shot under "UnitBazookaBulletS"), fired by the
// bazooka, the tank, the gunboat and the commander. It flies straight or
// homes, and bursts on contact, near its aim point or homing target, or when
// that target dies: every enemy in its sphere takes damage by three distance
// zones and is slowed.
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class NewCommanderController;

class USBazBullet : public Projectile<float> {
 public:
  engine::Vec3 targetPos{0, 0, 0};
  float slowing = 0;
  float mainRadius = 0;
  float damageRadius = 10;
  bool daubleRad = false;
  std::vector<std::string> explosionsAudio;
  engine::Ref<engine::GameObject> audioSourcePrefab;
  bool follow = false;
  // The homing target; a homing rocket whose target is gone bursts at once.
  engine::Ref<EnemyUnit> target;
  // Zone factor of the last burst: 3, 1.5 or 1.
  float div = 1;
  bool special = false;

  USBazBullet() { waitAfterDie = 3; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetUnitTag(Unit* value) { unitTag = value; }
  void SetSlowing(float value) { slowing = value; }
  void SetTargetPos(const engine::Vec3& value) { targetPos = value; }
  void SetExplosionFX(const std::string& value) { explosionFX = value; }
  void SetTarget(EnemyUnit* value);
  // From now on this pooled rocket counts its blasts' enemies for the
  // scene's commander, whoever fires it later.
  void SetCommanderController();

  const std::string& ExplosionFX() const { return explosionFX; }
  NewCommanderController* CommanderController() const { return commanderController.get(); }
  const ShooterTag<Unit>& UnitTag() const { return unitTag; }
  // The damage one enemy takes at distance `d` of a burst: the zone rule.
  static float ZoneDamage(float damage, float d, float radius, float div, bool motorcycle);

  static void Reflect(engine::TypeBuilder<USBazBullet>& t);

 protected:
  // Back to the template: blast radius, homing, enlarged blast and slow,
  // the burst effect, and no target.
  void OnRespawn() override;
  void Fly(float dt) override;

 private:
  void ExplodeAndDDamage();

  ShooterTag<Unit> unitTag;
  engine::Ref<NewCommanderController> commanderController;
  std::string explosionFX = "BazookaExplosion";
  bool homingOnTarget = false;
  bool templateFollow = false;
  bool templateDaubleRad = false;
  float templateSlowing = 0;
};
