#pragma once
// Marks an enemy armoured car, which snipers take before any other target.
#include "engine/core/Component.h"

class ArmoredController : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<ArmoredController>& t);
};
