#pragma once
// The field cannon's pooled high-explosive shell: flies straight, without
// gravity, and bursts on contact, hurting every enemy in three bands of its
// radius (narrower and weaker ones with daubleRad) and slowing each one hit.
#include <string>
#include <vector>

#include "battle/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class CanonBullet : public Projectile<float> {
 public:
  float slowing = 0;
  float mainRadius = 0;
  float damageRadius = 12;
  bool daubleRad = false;
  std::vector<std::string> explosionsAudio;
  engine::Ref<engine::GameObject> audioSourcePrefab;
  // Set: the shell passes over road ground.
  bool follow = false;

  CanonBullet() { waitAfterDie = 3; }

  void Awake() override { mainRadius = damageRadius; }
  void OnTriggerEnter(engine::Collider& other) override;

  void SetSlowing(float value) { slowing = value; }
  void SetUnitTag(Unit* value) { unitTag = value; }
  void SetTargetPos(const engine::Vec3&) {}

  // The damage of a burst of radius `radius` at distance `d`; 0 outside.
  static float BandDamage(float damage, float d, float radius, bool daubleRad);
  // The distance a burst at `burst` counts for an enemy at `at`: aircraft
  // are measured from 14 below the burst, and at a 2.5th.
  static float BurstDistance(const engine::Vec3& burst, const engine::Vec3& at, bool aircraft);

  static void Reflect(engine::TypeBuilder<CanonBullet>& t);

 private:
  void ExplodeAndDDamage();

  ShooterTag<Unit> unitTag;
};
