#pragma once
// A road mine: armed once `placed` is set, it blows up the first time an enemy
// walks into it, hurting the enemies around it in three bands. The mine
// ability lays three; dying units throw some, which lie down on a road they
// fall on and are lost on placeable ground.
#include "battle/Projectile.h"

class ItemManager;

class Mine : public Projectile<float> {
 public:
  float radious = 0;
  bool placed = false;

  // A mine lies where it is until it goes off.
  Mine() { waitAfterDie = 1e9f; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool exploded() const { return exploded_; }
  static void Reflect(engine::TypeBuilder<Mine>& t);

 protected:
  void Fly(float) override {}

 private:
  void Explode();

  int armorPenetration = 0;
  engine::Ref<ItemManager> itemManager;
  // Set at the blast: the removal waits for the frame's end, and a second
  // contact before then must not blast again.
  bool exploded_ = false;
};
