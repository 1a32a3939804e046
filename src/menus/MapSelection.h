#pragma once
// Marks the level-selection panel of the main menu; it has no behaviour of its own.
#include "engine/core/Component.h"

class MapSelection : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MapSelection>&) {}
};
