#pragma once
// Marks its object to survive scene loads.
#include "engine/core/Component.h"

class SaveMe : public engine::Component {
 public:
  void Start() override;
};
