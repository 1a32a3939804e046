#pragma once
// The first-run prompt: asks in the current language whether the player has
// played before, and tints the main menu's start or tutorial button by the
// answer. The settings show it until it has been answered once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TutorialMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Image> startImage, tutorialImage;
  engine::Ref<engine::Text> yesText, noText, titleText, tipsText;

  void Update() override;
  void Yes();
  void No();

  static void Reflect(engine::TypeBuilder<TutorialMenu>& t);

 private:
  void Tint(bool startRed);
};
