#pragma once
// The main menu's loadout wizard, on the object tagged "ChoicesController".
// Only the battle start is here yet: the pages and the choice slots come
// with the wizard.
#include "engine/core/Component.h"

class CanvasManager;
class MainMenuManager;

class ChoicesController : public engine::Component {
 public:
  void Start() override;

  // 0 starts the battle on the level stored under "Map"; the page moves
  // come with the wizard.
  void NextInside(int index);

  static void Reflect(engine::TypeBuilder<ChoicesController>& t);

 private:
  engine::Ref<CanvasManager> canvasManager;
  engine::Ref<MainMenuManager> mainMenuManager;
};
