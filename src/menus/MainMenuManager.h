#pragma once
// The main menu's controller: the rotating news banner whose pictures open
// links, the switches between the menu's canvases, quitting, and the loading
// of a level behind the loading screen, which holds the new scene until a
// key is pressed and a wipe has covered the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "localisation/LocalisedString.h"

namespace engine {
class AsyncOperation;
class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

class MainMenuManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::Slider> slider;
  // The last child of its parent holds the prompt shown once loading is ready.
  engine::Ref<engine::Text> progressText;
  std::vector<std::shared_ptr<engine::Sprite>> loadingImages;
  engine::Ref<engine::Image> loadingImage;
  std::shared_ptr<engine::Sprite> anyKeySprite;
  engine::Ref<engine::Canvas> MainMenu;
  engine::Ref<engine::Canvas> SelectMenu;
  engine::Ref<engine::Canvas> optionsMenu;
  // The banner's slides: picture, caption key and link, side by side.
  std::vector<std::shared_ptr<engine::Sprite>> newsImage;
  std::vector<LocalisedString> description;
  std::vector<std::string> urls;
  engine::Ref<engine::Image> mainImage;
  engine::Ref<engine::Text> mainText;
  engine::Ref<engine::Button> mainButton;
  engine::Ref<engine::Image> secondImage;
  engine::Ref<engine::Text> secondText;
  engine::Ref<engine::Button> secondButton;
  engine::Ref<engine::Image> transitionImage;

  void Start() override;
  void Update() override;

  void LoadLevel(int buildIndex);
  void OpenUrl(std::string url);
  void ChangeMenuCanvas();
  void OptionsMenu();
  void ExitApplication();
  engine::Routine LoadAsyncScene(int buildIndex);
  // The wipe over the screen, after which the held level may start.
  engine::Routine FadeIn();

  static void Reflect(engine::TypeBuilder<MainMenuManager>& t);

 private:
  void RunBanner();
  bool BannerListsFit();

  float imageTimeElapsed = 0;
  float imageRate = 6;
  int counter = 0;
  bool roll = false;
  engine::Ref<engine::RectTransform> mainImageRect;
  engine::Ref<engine::RectTransform> secondImageRect;
  LocalisedString localisedString;
  std::shared_ptr<engine::AsyncOperation> operation;
  bool loaded = false;
  bool loadingDone = false;
  bool bannerChecked = false;
  bool bannerFits = false;
};
