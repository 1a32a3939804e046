#pragma once
// A trigger probe without a body of its own: logs "TRIGGER" for each body
// that enters it.
#include "engine/core/Component.h"

class ColliderWithouRB : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
