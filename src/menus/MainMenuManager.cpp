/*
 * Runs two separate flows. Each frame the banner timer loads the next slide into the second
 * picture, which travels left and then passes its sprite, text and link to the main picture. A
 * level load goes from the index check to a routine that loads the scene but holds it back, waits
 * for a key and starts the wipe. The wipe releases the scene through the shared operation, which
 * ends the loading loop.
 */
#include "menus/MainMenuManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MainMenuManager);

void MainMenuManager::Reflect(TypeBuilder<MainMenuManager>& t) {
  t.field("loadingScreen", &MainMenuManager::loadingScreen);
  t.field("slider", &MainMenuManager::slider);
  t.field("progressText", &MainMenuManager::progressText);
  t.field("loadingImages", &MainMenuManager::loadingImages);
  t.field("loadingImage", &MainMenuManager::loadingImage);
  t.field("anyKeySprite", &MainMenuManager::anyKeySprite);
  t.field("MainMenu", &MainMenuManager::MainMenu);
  t.field("SelectMenu", &MainMenuManager::SelectMenu);
  t.field("optionsMenu", &MainMenuManager::optionsMenu);
  t.field("newsImage", &MainMenuManager::newsImage);
  t.field("description", &MainMenuManager::description);
  t.field("urls", &MainMenuManager::urls);
  t.field("mainImage", &MainMenuManager::mainImage);
  t.field("mainText", &MainMenuManager::mainText);
  t.field("mainButton", &MainMenuManager::mainButton);
  t.field("secondImage", &MainMenuManager::secondImage);
  t.field("secondText", &MainMenuManager::secondText);
  t.field("secondButton", &MainMenuManager::secondButton);
  t.field("transitionImage", &MainMenuManager::transitionImage);
  t.method("LoadLevel", &MainMenuManager::LoadLevel);
  t.method("OpenUrl", &MainMenuManager::OpenUrl);
  t.method("ChangeMenuCanvas", &MainMenuManager::ChangeMenuCanvas);
  t.method("OptionsMenu", &MainMenuManager::OptionsMenu);
  t.method("ExitApplication", &MainMenuManager::ExitApplication);
}

// Where bad data of this component sits, for error messages.
static std::string Where(const Component& c, const char* field) {
  return SceneManager::GetActiveScene().path + ": " + c.gameObject()->name + ": MainMenuManager." + field;
}

void MainMenuManager::Start() {
  // Lowered on each entry to the menu, so a flag raised for an earlier tutorial load does not
  // reach the next level, where FadingImage reads it.
  Prefs::SetString("Tutorial", "false");
  roll = true;
  // Only a stopped clock is reset; any other time scale stays as it was.
  if (Time::timeScale() == 0) Time::setTimeScale(1);
  // Starting at the full interval makes the first slide load as soon as any time has passed, not
  // after six seconds.
  imageTimeElapsed = imageRate;
  if (mainImage) mainImageRect = mainImage->GetComponent<RectTransform>();
  if (secondImage) secondImageRect = secondImage->GetComponent<RectTransform>();
}

void MainMenuManager::Update() { RunBanner(); }

// Every slide needs its caption key and its link; a banner without them
// stands still instead of reading past its lists.
bool MainMenuManager::BannerListsFit() {
  // The verdict is reached once and kept, so a bad list is logged once and not every frame. Lists
  // changed after the first update are not checked again.
  if (bannerChecked) return bannerFits;
  bannerChecked = true;
  const size_t n = newsImage.size();
  // No pictures at all counts as a menu without a banner and is not reported.
  if (n == 0) return bannerFits = false;
  if (description.size() < n)
    Log::Error(Where(*this, "description") + ": " + std::to_string(description.size()) + " caption keys for " +
               std::to_string(n) + " pictures; the banner stands still");
  if (urls.size() < n)
    Log::Error(Where(*this, "urls") + ": " + std::to_string(urls.size()) + " links for " + std::to_string(n) +
               " pictures; the banner stands still");
  return bannerFits = description.size() >= n && urls.size() >= n;
}

// The second picture moves 8 units per call, so its speed follows the frame rate. From 464 it
// takes 75 moves to pass -129 (74 moves reach only -128), and the handover to the main picture
// comes in the call after that. It then waits at 464 with roll false until the timer loads another
// slide.
void MainMenuManager::RunBanner() {
  if (!BannerListsFit() || !mainImage || !secondImage || !secondImageRect) return;
  const int n = static_cast<int>(newsImage.size());

  imageTimeElapsed += Time::deltaTime();
  if (imageTimeElapsed > imageRate) {
    imageTimeElapsed = 0;
    localisedString = description[counter];
    secondImage->sprite = newsImage[counter];
    if (secondText) secondText->text = localisedString.value();
    if (secondButton) {
      // Listeners add up, so without this a click would also open the links of earlier slides.
      secondButton->onClick.RemoveAllListeners();
      // The link is copied into the listener because counter has moved on by the time of a click.
      std::string url = urls[counter];
      secondButton->onClick.AddListener([self = Ref<MainMenuManager>(this), url] {
        if (self) self->OpenUrl(url);
      });
    }
    roll = true;
    // From here on counter names the next slide, not the one on screen.
    if (++counter == n) counter = 0;
  }

  Vec2 pos = secondImageRect->anchoredPosition;
  if (roll && pos.x > -129) {
    secondImageRect->anchoredPosition = Vec2(pos.x - 8, pos.y);
    // The sliding caption reads the banner's own line while it moves.
    localisedString = LocalisedString("sild_des_0o");
    if (secondText) secondText->text = localisedString.value();
    return;
  }
  if (pos.x <= -129) {
    roll = false;
    mainImage->sprite = secondImage->sprite;
    if (mainText && secondText) mainText->text = secondText->text;
    if (mainButton) {
      mainButton->onClick.RemoveAllListeners();
      // Steps back to the slide that has just arrived. With 3 slides, showing the last one has
      // wrapped counter to 0, so the link is urls[2].
      std::string url = urls[counter == 0 ? n - 1 : counter - 1];
      mainButton->onClick.AddListener([self = Ref<MainMenuManager>(this), url] {
        if (self) self->OpenUrl(url);
      });
    }
    secondImageRect->anchoredPosition = Vec2(464, -129);
    // A main picture that starts disabled appears only now, when it has a sprite to show.
    if (!mainImage->enabled()) {
      mainImage->setEnabled(true);
      if (mainButton)
        if (auto* picture = mainButton->GetComponent<Image>()) picture->setEnabled(true);
    }
  }
}

// The platform opener takes http and https links only.
void MainMenuManager::OpenUrl(std::string url) { Application::OpenURL(url); }

void MainMenuManager::LoadLevel(int buildIndex) {
  // An index can be in range and still have an empty entry in the build list, so both are checked
  // before anything in the menu changes.
  if (buildIndex < 0 || buildIndex >= SceneManager::sceneCountInBuildSettings() ||
      SceneManager::BuildList()[buildIndex].empty()) {
    Log::Error("MainMenuManager.LoadLevel: build.json has no scene at index " + std::to_string(buildIndex));
    return;
  }
  if (MainMenu) {
    Transform* t = MainMenu->transform();
    // Counts from the end, so the last two children stay as they are. With 8 children, indices 5,
    // 4, 3 and 2 are hidden; with fewer than 6, the missing ones are skipped. The order of the
    // canvas's children therefore matters.
    for (int fromLast = 3; fromLast <= 6; ++fromLast)
      if (int i = t->childCount() - fromLast; i >= 0) t->GetChild(i)->gameObject()->SetActive(false);
  }
  // One level load per menu; the tutorial flag is set only for the load that starts.
  if (loaded) return;
  if (buildIndex == 7) Prefs::SetString("Tutorial", "true");
  StartRoutine(LoadAsyncScene(buildIndex), "LoadAsyncScene");
}

Routine MainMenuManager::LoadAsyncScene(int buildIndex) {
  loaded = true;
  if (loadingScreen) {
    if (auto* art = loadingScreen->GetComponent<Image>(); art && !loadingImages.empty())
      art->sprite = loadingImages[Random::Range(0, static_cast<int>(loadingImages.size()))];
    loadingScreen->SetActive(true);
  }
  if (MainMenu) MainMenu->setEnabled(true);
  operation = SceneManager::LoadSceneAsync(buildIndex);
  // Must be set before the first wait, or the scene could take over before the key press and the
  // wipe.
  operation->allowSceneActivation = false;
  while (!operation->isDone()) {
    // A held load counts as complete at 0.9, so progress is rescaled to fill the bar there: 0.5
    // shows as 55%, 0.9 as 100%.
    float p = std::clamp(operation->progress() / 0.9f, 0.f, 1.f);
    if (slider) slider->setValue(p);
    if (progressText) progressText->text = std::to_string(static_cast<int>(p * 100)) + "%";
    // Entered on every frame while the scene is held; the assignments just repeat with the same
    // result.
    if (operation->progress() >= 0.9f) {
      if (loadingImage) {
        loadingImage->sprite = anyKeySprite;
        loadingImage->SetNativeSize();
      }
      if (progressText) {
        progressText->setEnabled(false);
        if (Transform* parent = progressText->transform()->parent(); parent && parent->childCount() > 0)
          parent->GetChild(parent->childCount() - 1)->gameObject()->SetActive(true);
      }
      // The loop keeps running during the wipe, so without loadingDone a key held down would start
      // a new wipe each frame.
      if (Input::anyKey() && !loadingDone) {
        loadingDone = true;
        StartRoutine(FadeIn(), "FadeIn");
      }
    }
    co_await NextFrame{};
  }
}

Routine MainMenuManager::FadeIn() {
  Ref<RectTransform> rt = transitionImage ? transitionImage->GetComponent<RectTransform>() : nullptr;
  Ref<CanvasScaler> cs;
  if (rt && rt->transform()->parent()) cs = rt->transform()->parent()->gameObject()->GetComponent<CanvasScaler>();
  const float screen = static_cast<float>(Quality::screenWidth());
  // The width grows far beyond the screen because it is in canvas units. At 1920 pixels and a
  // scale factor of 0.5 the rectangle must pass 3840 units to cover the screen, well within the
  // limit of 9600.
  for (float w = 0.05f; w <= 5 * screen; w += 100) {
    if (transitionImage && rt) rt->sizeDelta = Vec2(w, 0);
    else Log::Info("focusmaphover is null!");
    co_await WaitSeconds{0.005f};
    // The level may start once the wipe is wider than the screen.
    if (transitionImage && rt && rt->rect().width * (cs ? cs->scaleFactor : 1.f) > screen && operation)
      operation->allowSceneActivation = true;
  }
}

void MainMenuManager::ChangeMenuCanvas() {
  // Going back opens this object's own canvas through the canvas manager before SelectMenu is
  // hidden; going forward only enables SelectMenu.
  if (SelectMenu && SelectMenu->enabled()) {
    CanvasManager::OpenCanvas_Static(GetComponent<Canvas>());
    SelectMenu->setEnabled(false);
  } else if (SelectMenu) {
    SelectMenu->setEnabled(true);
  }
}

void MainMenuManager::OptionsMenu() {
  if (optionsMenu) optionsMenu->setEnabled(!optionsMenu->enabled());
}

void MainMenuManager::ExitApplication() { Application::Quit(); }
