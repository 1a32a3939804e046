#pragma once
// The hold-the-line director: forty rounds, on the object tagged "WaveSpawner".
#include "engine/core/Component.h"

class HoldSpawner : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<HoldSpawner>&) {}
};
