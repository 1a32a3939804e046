#pragma once
// Marks the main menu's canvas in the scene; it has no behaviour of its own.
#include "engine/core/Component.h"

class MainMenu : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MainMenu>&) {}
};
