#pragma once
// The player-aimed commander with its sniper rifle and bazooka. Built so far:
// the two magazines, which the campaign director and the tutorial refill, the
// refresh of the magazine counts on the HUD, and the count of sniper hits
// towards the special shot.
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

  void SetCommanderMags(int sniper, int bazooka);
  // Shows the magazine counts; with both magazines empty, aim mode ends.
  void UpdateAmmo();
  // One sniper hit: counts towards the streak and restarts its 5 s window.
  void SniperKill();

  static void Reflect(engine::TypeBuilder<NewCommanderController>& t);
};
