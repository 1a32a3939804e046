#pragma once
// The settings menu of every scene. Built so far: its reload, main-menu and
// quit buttons; the graphics, sound and camera settings and the back key
// come with the settings screen.
#include "engine/core/Component.h"

class Options : public engine::Component {
 public:
  // Plays the active scene again, keeping the tutorial switch true only in the tutorial.
  void ApplicationReload();
  void ApplicationMainMenu();
  void ApplicationQuit();

  static void Reflect(engine::TypeBuilder<Options>& t);
};
