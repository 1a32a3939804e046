#pragma once
// A map tile of the main menu's level selection. A click stores the tile's
// level under "Map", makes the Next button clickable and fades in the tile's
// highlight; a double click opens the loadout canvas, or starts the level at
// once on tiles numbered past the menu's own maps. The tile's last child is
// its highlight picture, whose first child is the caption.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine
class CanvasManager;
class ChoicesController;

class MapHover : public engine::Component {
 public:
  int mapNumber = 0;
  engine::Ref<engine::Button> nextButton;
  std::vector<engine::Ref<MapHover>> allMaps;
  // The canvas a double click opens (the loadout).
  engine::Ref<engine::Canvas> c;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
  engine::Routine FadeIn();

  engine::Image* HighlightPicture() const;
  engine::Text* HighlightCaption() const;

  static void Reflect(engine::TypeBuilder<MapHover>& t);

 private:
  engine::Ref<MapHover> currentMapHover;
  engine::Ref<engine::Animator> anim;
  engine::Ref<CanvasManager> cm;
  engine::Ref<ChoicesController> cc;
  float lastClickTime = 0;
  float douablClickTime = 0.2f;
  engine::Color focusColor;
  engine::Ref<MapHover> focusMapHover;
};
