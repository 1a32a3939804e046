#pragma once
// An obstacle that badly hurts enemies coming close: 200 damage to an enemy
// whose origin is nearer than about 14.1 units when its collider touches it.
#include "engine/core/Component.h"

class HitObjectInWay : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
