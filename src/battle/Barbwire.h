#pragma once
// Barbed wire across a road: each entry multiplies an enemy's speed by
// slowPerc; 1.5 s after it leaves, its normal speed comes back (not in the
// tutorial).
#include "engine/core/Component.h"

class Barbwire : public engine::Component {
 public:
  float slowPerc = 0.5f;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<Barbwire>& t);
};
