#pragma once
// Restarts a pooled particle effect at every spawn. The effect stays active
// until the pool hands it out again.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class ReSpawnFx : public engine::Component, public IPooledObject {
 public:
  void Start() override;
  void OnObjectSpawn() override;

 private:
  engine::Ref<engine::ParticleSystem> ps;
};
