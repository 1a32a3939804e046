#pragma once
// The fighter plane's pooled exploding cannon shell: flies straight (or
// turned to face `target` with follow) and bursts on the ground or a block,
// hurting every enemy in three bands of its radius. Enemies themselves do
// not set it off.
#include "battle/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Plane01Bullet : public Projectile<float> {
 public:
  engine::Vec3 targetPos{0, 0, 0};
  float TimeToLive = 3;
  float slowing = 0;
  float staticDamageRad = 8;
  float damageRadius = 8;
  bool follow = false;
  engine::Ref<engine::Transform> target;

  Plane01Bullet() { waitAfterDie = 3; }

  void OnTriggerEnter(engine::Collider& other) override;

  void SetUnitTag(Unit* value) { unitTag = value; }
  void SetSlowing(float value) { slowing = value; }
  void SetTargetPos(const engine::Vec3& value) { targetPos = value; }

  static void Reflect(engine::TypeBuilder<Plane01Bullet>& t);

 protected:
  void OnRespawn() override { damageRadius = staticDamageRad; }
  void Fly(float dt) override;

 private:
  ShooterTag<Unit> unitTag;
};
