#pragma once
// The heavy bomb plane's bomb: it passes through enemies and bursts on
// anything else, logging the falloff of each enemy in its radius. The blast
// effect it leaves behind does the hurting.
#include "battle/Projectile.h"
#include "engine/core/GameObject.h"

class TsarBomb : public Projectile<float> {
 public:
  float radious = 0;
  engine::Ref<engine::GameObject> effect;

  // It falls until it bursts, however long that takes.
  TsarBomb() { waitAfterDie = 1e9f; }

  void OnTriggerEnter(engine::Collider& other) override;
  bool exploded() const { return exploded_; }
  static void Reflect(engine::TypeBuilder<TsarBomb>& t);

 protected:
  void Fly(float) override {}

 private:
  // Set at the burst: the removal waits for the frame's end.
  bool exploded_ = false;
};
