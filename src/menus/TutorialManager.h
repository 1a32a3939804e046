#pragma once
// The level's how-to-play panel, paged by its Next button until it closes
// and starts the level; the keyboard-shortcut overlay shown and hidden by K
// (freezing the battle while it shows); the ability buttons locked during
// the tutorial; and the first touch that moves the tutorial dialogue on.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "menus/DialogueManager.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
class Core;
class HoldSpawner;
class TextLocaliserUI;
class WaveSpawner;

class TutorialManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> tutorialImages;
  std::vector<engine::Vec3> imagesPos;
  engine::Ref<engine::Image> mainImage;
  engine::Ref<engine::Image> shortcuts;
  bool fadeItIn = false;
  engine::Ref<DialogueManager> dialogueManager;
  std::vector<engine::Ref<engine::Button>> abillitiesButtons;

  void Start() override;
  void Update() override;

  // Shows the next page of the panel; after the last one, closes it.
  void SetImage();
  // Closes the panel, shows the overlay for 5 s, then starts the level.
  engine::Routine HideTutorial();

  bool holdsFreeze() const { return ownFreeze_; }

  static void Reflect(engine::TypeBuilder<TutorialManager>& t);

 private:
  void FreezeForOverlay();
  void ReleaseOwnFreeze();
  engine::Routine ReleaseAfter(float seconds);

  int nextImage = 0;
  engine::Ref<WaveSpawner> spawner;
  engine::Ref<HoldSpawner> holdSpawner;
  engine::Ref<Core> core;
  engine::Ref<TextLocaliserUI> textLocal;
  // The battle freeze that this overlay's K asked for, and when.
  bool ownFreeze_ = false;
  float frozeAt_ = 0;
};
