#pragma once
// The enemy armoured car (kind Mg): the shared drive, halt and fire cycle
// with machine-gun bullets, held by the battle's hold-fire flag. The
// player's mortar, sniper and grenade launcher look for this component to
// prefer armoured targets.
#include <string>
#include <vector>

#include "enemies/EnemyFireCycle.h"

class ArmoredController : public EnemyFireCycle {
 public:
  std::vector<std::string> shooting;

  // One bullet; called by the firing clip's events.
  void InstantiadBullet();

  // Markers awake in the scene (templates and never-active copies left out):
  // with none, no target list can hold an armoured entry.
  static int AwakeCount() { return awakeCount_; }
  void Awake() override;
  ~ArmoredController() override;

  static void Reflect(engine::TypeBuilder<ArmoredController>& t);

 protected:
  bool HeldByStopFire() const override { return true; }

 private:
  static inline int awakeCount_ = 0;
  bool counted_ = false;
};
