#pragma once
// An ejected cartridge case: pushed by its maker, gone 2 s later.
#include "engine/core/Component.h"

class Shell : public engine::Component {
 public:
  void Start() override;
};
