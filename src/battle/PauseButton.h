#pragma once
// The HUD's pause button: opens the pause menu of the running battle.
#include "engine/core/Component.h"

class PauseButton : public engine::Component {
 public:
  void PauseGame();
  static void Reflect(engine::TypeBuilder<PauseButton>& t);
};
