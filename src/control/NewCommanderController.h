#pragma once
// The player-aimed commander with its sniper rifle and bazooka. Built so far:
// the two magazines, which the campaign director and the tutorial refill, the
// refresh of the magazine counts on the HUD, and the hit streaks of both
// weapons that their projectiles count into.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class NewCommanderController : public engine::Component {
 public:
  // Aim mode, process-wide; a scene load does not reset it.
  static inline bool aim = false;
  int sniperMag = 0;
  int bazookaMag = 0;
  engine::Ref<engine::Text> sniperAmmoText;
  engine::Ref<engine::Text> bazookaAmmoText;
  int sniperHitCounter = 0;
  // Seconds left in the sniper streak.
  float sniperHitTimer = 0;
  // Bazooka hits in the current streak, and the seconds left in it.
  int bazookaHitCounter = 0;
  float bazookaHitTimer = 0;

  // A streak drops to 0 once 5 s pass without a hit of its weapon.
  void Update() override;

  void SetCommanderMags(int sniper, int bazooka);
  // Shows the magazine counts; with both magazines empty, aim mode ends.
  void UpdateAmmo();
  // One sniper hit: counts towards the streak and restarts its 5 s window.
  void SniperKill();
  // One bazooka hit: the streak grows and its 5 s window starts again.
  void BazookaKill();
  void BazookaHitCounterReset() { bazookaHitCounter = 0; }

  static void Reflect(engine::TypeBuilder<NewCommanderController>& t);
};
