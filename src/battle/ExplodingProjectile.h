#pragma once
// A projectile that bursts on metal or concrete: it spawns the pooled hit
// effect and switches itself off for its owner to reuse.
#include "engine/core/Component.h"

class ObjectPooler;

class ExplodingProjectile : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<ObjectPooler> objectPooler;
};
