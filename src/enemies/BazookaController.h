#pragma once
// The enemy bazooka soldier: the armoured car's drive, halt and fire cycle
// with rockets, not held by the hold-fire flag; each shot throws out an
// empty case, and a rocket fired at the fighter plane homes on it.
#include <string>

#include "enemies/EnemyFireCycle.h"

class BazookaController : public EnemyFireCycle {
 public:
  engine::Ref<engine::GameObject> shell;
  engine::Ref<engine::Transform> shellProjector;
  std::string sound;

  // One rocket; called by the firing clip's events.
  void InstantiadBullet();

  static void Reflect(engine::TypeBuilder<BazookaController>& t);

 protected:
  bool HeldByStopFire() const override { return false; }
};
