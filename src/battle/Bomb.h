#pragma once
// A falling bomb or an artillery shell: it bursts on a road (or on other
// ground, unless a fighter plane released it), hurting one side in three
// bands of its radius, then switches itself off.
#include <string>
#include <vector>

#include "battle/Projectile.h"

namespace engine {
class Rigidbody;
}

class Bomb : public Projectile<float> {
 public:
  // Whom the blast hurts: Enemy bombs the player's units, Allie bombs the enemies.
  enum class BombType { Enemy = 0, Allie = 1 };

  BombType bombType = BombType::Allie;
  float radious = 0;
  std::vector<std::string> explosionsAudio;
  std::string releaser;
  // A shell flies straight along its forward axis instead of falling.
  bool artillery = false;

  // A bomb that never lands is switched off after its lifetime.
  Bomb() { waitAfterDie = 30; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The band of a blast at distance d: 1 full damage, 2 half, 3 a third, 0
  // none. The two inner bounds are radious / 3.5 and / 2.5 in double precision.
  static int Band(float d, float radious);
  static void Reflect(engine::TypeBuilder<Bomb>& t);

 protected:
  void OnRespawn() override;
  // A shell flies itself; a bomb falls under its rigid body.
  void Fly(float dt) override;

 private:
  void Detonate();

  engine::Ref<engine::Rigidbody> rb;
  int armorPenetration = 0;
};

const engine::EnumTable& EnumNames(Bomb::BombType);
