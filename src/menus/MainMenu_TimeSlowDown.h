#pragma once
// Holds the game in slow motion while it is active: the time scale and the
// physics step shrink together, so physics keeps its steps per game second.
#include "engine/core/Component.h"

class MainMenu_TimeSlowDown : public engine::Component {
 public:
  void Update() override;
  static void Reflect(engine::TypeBuilder<MainMenu_TimeSlowDown>&) {}

 private:
  float slowMotionSpeed = 0.12f;
};
