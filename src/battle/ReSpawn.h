#pragma once
// The lifetime of a pooled object: it switches its object off a set time of
// game time after each spawn.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"

class ReSpawn : public engine::Component, public IPooledObject {
 public:
  float waitAfterDie = 1;

  void Start() override;
  void Update() override;
  void OnObjectSpawn() override;

  static void Reflect(engine::TypeBuilder<ReSpawn>& t);

 private:
  float waitTemp = 0;  // the template's lifetime, remembered on first use
};
