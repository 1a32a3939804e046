#pragma once
// The scene's stack of open canvases (menus, panels, the pause menu). A
// canvas is shown only after it has been scaled to the screen; opening one
// hides the canvases below it, and inside a level stops game time. Closing
// never restores the time scale: Core::ResumeGame does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
}
class Core;
class ItemManager;

class CanvasManager : public engine::Component {
 public:
  engine::Ref<engine::Canvas> mainMenu;
  // The open canvases; the last one is on top.
  std::vector<engine::Ref<engine::Canvas>> equipedCanvass;
  engine::Ref<engine::GameObject> playButtons;
  engine::Ref<engine::GameObject> difficultyButtons;

  void Awake() override;
  void Start() override;

  void OpenCanvas(engine::Canvas* canvas);
  void CloseCanvas();
  static void OpenCanvas_Static(engine::Canvas* canvas);
  static void CloseCanvas_Static();
  engine::Routine ScaleAndOpen(engine::Ref<engine::Canvas> canvas);
  // Re-scales a canvas already shown; run as a routine of the settings object.
  // With `scaleForWidth`, the canvas is scaled by that rule from the window's
  // width instead of the menus' table from the display's.
  engine::Routine SetRes(engine::Ref<engine::Canvas> canvas, float (*scaleForWidth)(int) = nullptr);
  void ReScale();
  void ReOpenCanvas();
  static void SetDifficulty(int d);
  // SetDifficulty for buttons, which call components' methods.
  void SetDifficultyLevel(int d) { SetDifficulty(d); }
  void ChangeToDifficulty();

  bool insideLevel() const { return static_cast<bool>(core); }
  // The scale of the open routines, or 0 to leave the canvas as it is.
  static float OpenScaleForWidth(int width);
  static float ReScaleForWidth(int width);

  static void Reflect(engine::TypeBuilder<CanvasManager>& t);

 private:
  void Open(const engine::Ref<engine::Canvas>& canvas);

  // The manager of the running scene, for the static forwarders.
  static inline engine::Ref<CanvasManager> instance;
  engine::Ref<Core> core;
  engine::Ref<ItemManager> itemManager;
};
