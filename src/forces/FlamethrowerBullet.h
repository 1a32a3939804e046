#pragma once
// The flamethrower's pooled flame: a box-shaped trigger volume that grows
// forward from the nozzle, 60 a second up to its length limit, and burns the
// enemy it was aimed at, or with the chain upgrade every enemy that enters
// it, once per entry. Its lifetime ends it.
#include "battle/Projectile.h"

namespace engine {
class BoxCollider;
}
class Unit;

class FlamethrowerBullet : public Projectile<int> {
 public:
  static constexpr int kStartRange = 80;

  bool moreRange = false;
  engine::Ref<engine::Transform> targeted;
  bool chainEffect = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetUnitTag(Unit* value) { unitTag = value; }
  float Length() const;
  int BulletRange() const { return bulletRange; }

  static void Reflect(engine::TypeBuilder<FlamethrowerBullet>& t);

 protected:
  // Each flame starts from the nozzle with the plain limit; otherwise a
  // reused flame would start at the length the last one reached, and under
  // the range upgrade its limit would grow without end.
  void OnRespawn() override;

 private:
  void SetLength(float length);

  engine::Ref<engine::BoxCollider> boxCollider;
  ShooterTag<Unit> unitTag;
  int bulletRange = kStartRange;
};
