#pragma once
// The heavy bomb plane's bomb: it passes through enemies and bursts on
// anything else, logging the falloff of each enemy in its radius. The blast
// effect it leaves behind does the hurting.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TsarBomb : public engine::Component {
 public:
  float damage = 0;
  int force = 0;
  float radious = 0;
  engine::Ref<engine::GameObject> effect;

  void OnTriggerEnter(engine::Collider& other) override;
  bool exploded() const { return exploded_; }
  static void Reflect(engine::TypeBuilder<TsarBomb>& t);

 private:
  // Set at the burst: the removal waits for the frame's end.
  bool exploded_ = false;
};
