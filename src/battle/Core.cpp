/*
 * Runs a battle's shared state: the core's health, the game speed, the pauses and the end of the
 * game. Start finds its partners by tag and resets the counters; Update then handles keys, health
 * display, results and defeat in that order. Damage lowers newCoreHeath, and coreHealth follows it
 * step by step until Update sees it below 1. Two kinds of pause exist side by side: the stopFire,
 * stopMove and stopAnimation flags freeze the action, while gameIsPause marks the menu or the end
 * of the game.
 */
#include "battle/Core.h"

#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "enemies/HoldSpawner.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/TextLocaliserUI.h"
#include "menus/CanvasManager.h"
#include "menus/TutorialManager.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Core);

const EnumTable& EnumNames(Core::GameMode) {
  static const EnumTable t = {{"Normal", 0}, {"HoldTheLine", 1}};
  return t;
}

// These names are also the keys that Start puts into unitsKills, so renaming one changes its kill
// counter's key too.
const EnumTable& EnumNames(Core::UnitWeapon) {
  static const EnumTable t = {
      {"M1", 0},        {"Bazooka", 1},     {"Sniper", 2},   {"Mg", 3},       {"Bicycle", 4},
      {"Medic", 5},     {"Armored", 6},     {"M2Mortar", 7}, {"Plane01", 8},  {"Charging", 9},
      {"Bofors40mm", 10}, {"M3HalfTrack", 11}, {"SMG", 12},  {"Canon", 13},   {"Flamethrower", 14},
      {"Shotgun", 15},  {"Tank", 16},       {"M7", 17},      {"Shield", 18},
  };
  return t;
}

void Core::Reflect(TypeBuilder<Core>& t) {
  t.field("gameMode", &Core::gameMode);
  t.field("coreHealth", &Core::coreHealth);
  t.field("healthText", &Core::healthText);
  t.field("gameOverText", &Core::gameOverText);
  t.field("flashImage", &Core::flashImage);
  t.field("restartButton", &Core::restartButton);
  t.field("winLose", &Core::winLose);
  t.field("timeText", &Core::timeText);
  t.field("uiElements", &Core::uiElements);
  t.field("timingSpeed", &Core::timingSpeed);
  t.field("pauseMenu", &Core::pauseMenu);
  t.field("carAnim", &Core::carAnim);
  t.field("currentTimeScale", &Core::currentTimeScale);
  t.field("uiCanvases", &Core::uiCanvases);
  t.field("canvasScales", &Core::canvasScales);
  t.field("mainCanvases", &Core::mainCanvases);
  t.field("playButtonSprite", &Core::playButtonSprite);
  t.field("pauseButtonSprite", &Core::pauseButtonSprite);
  t.field("commanderPointsText", &Core::commanderPointsText);
  t.field("addAmount", &Core::addAmount);
  t.field("cooldownTimes", &Core::cooldownTimes);
  t.field("cooldownImages", &Core::cooldownImages);
  t.field("abilitiesPrices", &Core::abilitiesPrices);
  t.field("abilityGreenPoints", &Core::abilityGreenPoints);
  t.field("upgradeUI", &Core::upgradeUI);
  t.field("xpBar", &Core::xpBar);
  t.field("debugMode", &Core::debugMode);
  t.field("blurImg", &Core::blurImg);
  t.field("UiPrefabs", &Core::UiPrefabs);
  t.field("upgradeChoicesAnimator", &Core::upgradeChoicesAnimator);
  t.field("kanitFont", &Core::kanitFont);
  t.field("textFont", &Core::textFont);
  t.field("commanderObjects", &Core::commanderObjects);
  t.field("layerMaskGorund", &Core::layerMaskGorund);
  t.field("lp", &Core::lp);
  t.field("tsarPlane", &Core::tsarPlane);
  t.field("bomberPlane", &Core::bomberPlane);
  t.field("mine", &Core::mine);
  t.field("artilleryBomb", &Core::artilleryBomb);
  t.field("artilleryBombLow", &Core::artilleryBombLow);
  t.field("lightTank", &Core::lightTank);
  t.field("fallingArtSound", &Core::fallingArtSound);
  t.field("placeButton", &Core::placeButton);
  t.method("Mine", &Core::Mine);
  t.method("AirDrop", &Core::AirDrop);
  t.method("AirBomber", &Core::AirBomber);
  t.method("Barbwire", &Core::Barbwire);
  t.method("LightTank", &Core::LightTank);
  t.method("Tsar", &Core::Tsar);
  t.method("InstantiateBarbwire", &Core::InstantiateBarbwire);
  t.method("Place", &Core::Place);
  t.method("Cancel", &Core::Cancel);
  t.method("RemoveMine", &Core::RemoveMine);
  t.method("SpeedUpTime", &Core::SpeedUpTime);
  t.method("StartGame", &Core::StartGame);
  t.method("ResumeTime", &Core::ResumeTime);
  t.method("PauseTime", &Core::PauseTime);
  t.method("StartTime", &Core::StartTime);
  t.method("SlowGame", &Core::SlowGame);
  t.method("PlayAnimation", &Core::PlayAnimation);
  t.method("PauseGame", &Core::PauseGame);
  t.method("ResumeGame", &Core::ResumeGame);
  t.method("EndGame", &Core::EndGame);
  t.method("ReloadLevel", &Core::ReloadLevel);
  t.method("ExitApplication", &Core::ExitApplication);
  t.method("DisableUI", &Core::DisableUI);
  t.method("EnableUI", &Core::EnableUI);
  t.method("SetGameToPause", &Core::SetGameToPause);
  ReflectResults(t);
}

// The two tests are not opposites: when the setting holds neither word both are false. Start then
// still equips units, but the Space key, the ability cooldowns and EndGame stay off.
static bool TutorialOn() { return Prefs::GetString("Tutorial") == "true"; }
static bool TutorialOff() { return Prefs::GetString("Tutorial") == "false"; }

void Core::Start() {
  placeType = 2;
  passiveTut = false;
  Time::setFixedDeltaTime(0.02f);
  timeTemp = 1.5f;
  instance = this;
  // The level-up sound is the one on the card panel.
  upgradeAudioSource = upgradeUI ? upgradeUI->GetComponent<AudioSource>() : nullptr;
  unitsKills.clear();
  // Gives each weapon an entry at zero, so one without kills is listed too.
  for (auto& [name, value] : EnumNames(UnitWeapon{})) unitsKills[name] = 0;
  if (GameObject* cm = GameObject::FindWithTag("CanvasManager")) canvasManager = cm->GetComponent<CanvasManager>();
  if (healthText) healthText->text = std::to_string(coreHealth);
  commanderPoints = 500;
  CheckAbilityMoney();
  canvas3d = GameObject::FindWithTag("CanvasWorld");
  if (GameObject* c = GameObject::FindWithTag("Canvas")) canvas = c->transform();
  // There are five slots whatever the scene lists: missing cooldowns stay 0 and extra ones are
  // ignored.
  cooldownTimesStatic.assign(5, 0.f);
  for (size_t i = 0; i < cooldownTimes.size() && i < 5; ++i) cooldownTimesStatic[i] = cooldownTimes[i];
  // Target and shown health start equal, so no count runs at the start; maxHealth keeps the
  // opening value as the 100 % mark.
  newCoreHeath = coreHealth;
  maxHealth = static_cast<float>(coreHealth);
  // The red flash is the HUD's fifth child from the end.
  if (canvas && canvas->childCount() >= 5)
    blinkingImage = canvas->GetChild(canvas->childCount() - 5)->gameObject()->GetComponent<Image>();
  moneySystem = GetComponent<MoneySystem>();
  // The pause text is taken by position, as the last child of the tutorial canvas; a child added
  // after it would be picked instead.
  if (GameObject* tc = GameObject::FindWithTag("TutorialCanvas"); tc && tc->transform()->childCount() > 0)
    tutorialPauseText = tc->transform()->GetChild(tc->transform()->childCount() - 1)->gameObject()->GetComponent<Text>();
  // SpeedUpTime adds to the current scale, so it has to start from 0 to arrive at 1.5.
  Time::setTimeScale(0);
  SpeedUpTime(1.5f);
  AudioListener::setVolume(0.5f);
  healthUIEnable = true;
  xp = 0;
  xpGaol = 5;
  upgradesDictionary.clear();
  if (GameObject* m = GameObject::FindWithTag("MouseController")) mouseController = m->GetComponent<MouseController>();
  if (GameObject* i = GameObject::FindWithTag("ItemManager")) itemManager = i->GetComponent<ItemManager>();
  // Only the spawner that fits the mode is looked up, so users of waveSpawner must expect it to be
  // empty in HoldTheLine.
  if (GameObject* w = GameObject::FindWithTag("WaveSpawner")) {
    if (gameMode == GameMode::HoldTheLine) holdSpawner = w->GetComponent<HoldSpawner>();
    else waveSpawner = w->GetComponent<WaveSpawner>();
  }
  if (TutorialOn() && itemManager) {
    itemManager->playTutorial = true;
    itemManager->SaveItems(itemManager->items);
  }
  // Outside the tutorial the player begins with two units, and with a third in the scene of build
  // index 7.
  if (!TutorialOn() && mouseController) {
    if (gameMode == GameMode::HoldTheLine) {
      mouseController->EquipNewUnit(12);
      mouseController->EquipNewUnit(4);
    } else {
      mouseController->EquipNewUnit(0);
      mouseController->EquipNewUnit(10);
      if (SceneManager::GetActiveScene().buildIndex == 7) mouseController->EquipNewUnit(8);
    }
  }
  if (GameObject* pb = GameObject::FindWithTag("PlayButton")) playButton = pb->GetComponent<Button>();
  // The button starts out as a pause button; PauseTime and StartTime then swap its listener for
  // each other's.
  if (playButton) playListener_ = playButton->onClick.AddListener([this] { PauseTime(); });
  setsCounter = 0;
  if (Camera* cam = Camera::main())
    if (Transform* parent = cam->transform()->parent(); parent && parent->childCount() > 1)
      if (auto* second = parent->GetChild(1)->gameObject()->GetComponent<Camera>()) second->setEnabled(true);
  haveTank = false;
  tm = FindObjectOfType<TutorialManager>();
}

void Core::OnDestroy() {
  // Checked first, because another Core may have put itself into instance already.
  if (instance == this) instance = nullptr;
}

// The table runs from wide to narrow and the first width reached wins: 2000 misses 2160 and takes
// 1.2 from the 1920 row. Below 1280 the result is 0, which the caller reads as leaving the
// canvases' own scale alone.
float Core::CanvasScaleForWidth(int width) {
  static const std::pair<int, float> table[] = {{3800, 2.5f}, {2960, 1.9f}, {2560, 1.65f}, {2160, 1.4f},
                                                {1920, 1.2f}, {1440, 0.9f}, {1360, 0.85f}, {1280, 0.8f}};
  for (auto [w, f] : table)
    if (width >= w) return f;
  return 0;
}

void Core::Update() {
  if (commanderPoints <= 0) commanderPoints = 0;

  // stopAnimation tells which way to toggle, since PauseTime sets it and StartTime clears it; the
  // prepare hint is hidden and shown along with it.
  if (TutorialOff() && Input::GetKeyDown(KeyCode::Space)) {
    Text* hint = waveSpawner ? waveSpawner->prepareForBattle.get() : nullptr;
    if (!stopAnimation) {
      PauseTime();
      if (hint && hint->enabled()) hint->gameObject()->SetActive(false);
    } else {
      StartTime();
      if (hint && !hint->gameObject()->activeSelf()) hint->gameObject()->SetActive(true);
    }
  }

  // A scale of 0 is ruled out so that a speed key cannot set a stopped game running.
  if ((Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) && !stopAnimation && !gameIsPause &&
      Time::timeScale() != 0) {
    static const std::pair<KeyCode, float> speeds[] = {
        {KeyCode::Alpha1, 1.f}, {KeyCode::Alpha2, 1.5f}, {KeyCode::Alpha3, 2.f}, {KeyCode::Alpha4, 2.5f}};
    for (auto [key, speed] : speeds)
      if (Input::GetKeyDown(key)) {
        // Without this reset, Shift+3 at X1.5 would ask for 3.5 and wrap round to X1 instead of
        // giving X2.
        Time::setTimeScale(0);
        SpeedUpTime(speed);
        break;
      }
  }

  RotatePlacement();

  if (blinkingImage && blinkingImage->enabled()) {
    // The countdown runs only while the flash is lit and is refilled when it runs out; a flash
    // that CoreDamage ends sooner uses up just part of it.
    blinkingImagewait -= Time::deltaTime();
    if (blinkingImagewait <= 0) {
      blinkingImage->setEnabled(false);
      blinkingImagewait = 0.7f;
    }
  }

  // By the window's width rather than the display's: the HUD has to fit the
  // window it is drawn in.
  while (canvasScales < static_cast<int>(uiCanvases.size())) {
    float f = CanvasScaleForWidth(Quality::screenWidth());
    for (auto& s : uiCanvases)
      if (s && f > 0) s->scaleFactor = f;
    // Each pass scales the whole list, and the count ends at the list's size, so later frames skip
    // the loop and the scale stays the one chosen then.
    ++canvasScales;
  }

  // Runs before the defeat test below, so the step that brings coreHealth to 0 can end the game in
  // the same frame.
  RunHealthDisplay();

  if (restartButton && restartButton->activeInHierarchy()) {
    // While the results are up only their counting goes on; the return skips cooldowns, the defeat
    // test and placement.
    CountUpResults();
    return;
  }
  if (waveCounterUI) {
    for (int i = 0; i < 2 && i < waveCounterUI->transform()->childCount(); ++i)
      if (auto* t = waveCounterUI->transform()->GetChild(i)->gameObject()->GetComponent<Text>())
        t->setEnabled(!gameIsPause);
  }
  if (TutorialOff()) AbilitiesCooldown();
  // gameEnded lets the defeat run once, although coreHealth stays below 1 in the frames that
  // follow.
  if (coreHealth < 1 && !gameEnded) {
    if (gameOverText) {
      if (auto* binder = gameOverText->gameObject()->GetComponent<TextLocaliserUI>()) binder->ReSignText("game_over");
      else gameOverText->text = "GameOver!";
    }
    if (flashImage) flashImage->setEnabled(false);
    // EndGame takes off 1000 and so marks a game that was given up: 100 health becomes -900 and
    // reads game_ended, while a defeat counted down to 0 reads you_lose. The mark needs coreHealth
    // below 700 beforehand, as 700 lands on -300 exactly.
    if (winLose) winLose->localisedString = LocalisedString(coreHealth < -300 ? "game_ended" : "you_lose");
    ShowUpgradesDetails();
    gameEnded = true;
    gameIsPause = true;
    Time::setTimeScale(0);
  }
  if (airDrop) PlacementByTouch();
}

// Moves coreHealth one point per frame toward newCoreHeath, green going up and red going down. A
// hit of 10 at 100 thus takes ten frames to show as 90, after which the resting colour and size
// return. Below 1 it stops, leaving the rest to the defeat test.
void Core::RunHealthDisplay() {
  if (coreHealth < 1 || !healthText) return;
  Text& t = *healthText;
  auto percent = [&] {
    // The cast drops the fraction: 100 of 150 shows as 66 %.
    return std::to_string(static_cast<int>(static_cast<float>(coreHealth) / maxHealth * 100.f)) + " %";
  };
  if (coreHealth != newCoreHeath) {
    if (coreHealth < newCoreHeath) {
      ++coreHealth;
      t.color = Color(0, 1, 0, 1);
    } else {
      --coreHealth;
      t.color = Color(1, 0, 0, 1);
    }
    if (t.fontSize < 40) ++t.fontSize;
    // Black text is left as it is once the count has arrived.
    t.text = percent();
  } else if (!(t.color == Color::black())) {
    t.text = percent();
    t.color = Color(214 / 255.f, 90 / 255.f, 86 / 255.f, 1);
    t.fontSize = 48;
  }
}

void Core::SetTimeText() {
  if (timeText) timeText->text = "X" + FormatNumber(Time::timeScale());
}

// Adds to the speed and wraps to 1 past 2.5: steps of 0.5 from 1.5 give 2, 2.5 and then 1. Refused
// during either kind of pause.
void Core::SpeedUpTime(float value) {
  if (stopAnimation || gameIsPause) return;
  float s = Time::timeScale() + value;
  if (s > 2.5f) s = 1;
  Time::setTimeScale(s);
  SetTimeText();
  if (tutorialPauseText) tutorialPauseText->setEnabled(false);
}

void Core::StartGame() {
  // Only a game running faster than normal is brought back to X1; a stopped one is not started by
  // this.
  if (gameIsPause || Time::timeScale() <= 1) return;
  Time::setTimeScale(1);
  if (timeText) timeText->text = "X1";
}

// Uses the currentTimeScale field, not timeTemp, which is where PauseTime and PauseGame save the
// speed.
void Core::ResumeTime() { Time::setTimeScale(currentTimeScale); }

// The panel counts as showing cards only when it is active and has children; while it does, the
// play button can neither pause nor resume.
static bool CardsOnScreen(const Ref<GameObject>& upgradeUI) {
  return upgradeUI && upgradeUI->activeInHierarchy() && upgradeUI->transform()->childCount() > 0;
}

// Freezes the action through the three flags and leaves the time scale alone, so code driven by
// game time must check the flags itself.
void Core::PauseTime() {
  if (CardsOnScreen(upgradeUI)) return;
  timeTemp = Time::timeScale();
  if (tutorialPauseText) tutorialPauseText->setEnabled(true);
  if (playButton) {
    if (auto* img = playButton->GetComponent<Image>()) img->sprite = playButtonSprite;
    // The old listener has to go first, or one click would run both PauseTime and StartTime.
    playButton->onClick.RemoveAllListeners();
    playListener_ = playButton->onClick.AddListener([this] { StartTime(); });
  }
  stopFire = stopMove = stopAnimation = true;
  Log::Info("Game Paused!");
}

// The mirror of PauseTime; no speed is restored because none was changed.
void Core::StartTime() {
  if (CardsOnScreen(upgradeUI)) return;
  if (tutorialPauseText) tutorialPauseText->setEnabled(false);
  if (playButton) {
    if (auto* img = playButton->GetComponent<Image>()) img->sprite = pauseButtonSprite;
    playButton->onClick.RemoveAllListeners();
    playListener_ = playButton->onClick.AddListener([this] { PauseTime(); });
  }
  stopFire = stopMove = stopAnimation = false;
}

// The text argument is ignored. The freeze comes after a 0.2 s wait and, unlike PauseTime, leaves
// the play button's picture and listener alone; PlayAnimation lifts it.
void Core::SlowGame(std::string) { StartRoutine(Test(), "Test"); }

Routine Core::Test() {
  co_await WaitSeconds{0.2f};
  stopFire = stopAnimation = stopMove = true;
}

void Core::PlayAnimation() { stopFire = stopMove = stopAnimation = false; }

// gameIsPause blocks the speed changes while the menu is open. The three freeze flags are not
// touched, so a game frozen before the menu is still frozen after it.
void Core::PauseGame() {
  if (!stopAnimation && tutorialPauseText) tutorialPauseText->setEnabled(false);
  CanvasManager::OpenCanvas_Static(pauseMenu.get());
  timeTemp = Time::timeScale();
  gameIsPause = true;
}

void Core::ResumeGame() {
  // The level-up card panel sits at a fixed place among the HUD's children.
  GameObject* panel = nullptr;
  if (mainCanvases.size() > 1 && mainCanvases[1]) {
    Transform* hud = mainCanvases[1]->transform();
    // Counted from the end, sixth in Normal and seventh in HoldTheLine: with 20 children that is
    // index 14 or 13. HUD children added behind the panel shift it; a HUD that is too short gives
    // a negative index and no panel.
    int index = hud->childCount() - (gameMode == GameMode::Normal ? 6 : 7);
    if (index >= 0) panel = hud->GetChild(index)->gameObject();
  }
  // With cards waiting, only the menu closes; the time scale is left as it stands until the choice
  // is made.
  if (panel && panel->transform()->childCount() > 0 && panel->activeInHierarchy()) {
    gameIsPause = false;
    CanvasManager::CloseCanvas_Static();
    return;
  }
  // A speed saved while time stood still would resume into a stopped game, so anything under 1
  // becomes 1.5.
  if (timeTemp < 1) timeTemp = 1.5f;
  Time::setTimeScale(timeTemp);
  CanvasManager::CloseCanvas_Static();
  gameIsPause = false;
}

// Closes the menu, then pushes coreHealth far below 1 and leaves the defeat itself to Update.
// newCoreHeath can stay as it is, because RunHealthDisplay does not count back up from below 1.
void Core::EndGame() {
  if (!TutorialOff()) return;
  ResumeGame();
  coreHealth -= 1000;
}

void Core::ReloadLevel() {
  // A defeat leaves the time scale at 0, so it is put back before the scene loads again.
  Time::setTimeScale(1);
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void Core::ExitApplication() { Application::Quit(); }

void Core::DisableUI() {
  for (auto& o : uiElements)
    if (o) o->SetActive(false);
  healthUIEnable = false;
}

void Core::EnableUI() {
  for (auto& o : uiElements)
    if (o) o->SetActive(true);
  healthUIEnable = true;
}

// Starts the routine on Core itself, so it does not depend on the attacker still being there.
void Core::StartCoreDamage(int value) { StartRoutine(CoreDamage(value), "CoreDamage"); }

Routine Core::CoreDamage(int value) {
  if (TutorialOn()) {
    // In the tutorial a hit counts only while the shown health is full; later ones are dropped
    // before they change anything.
    if (maxHealth > static_cast<float>(coreHealth)) co_return;
    if (tm && tm->dialogueManager) tm->dialogueManager->DisplayNextSentence();
    stopFire = true;
  }
  // Only the target falls here. At 5 health a hit of 20 sets it to -15, and the defeat follows
  // five frames later, when the shown value reaches 0.
  newCoreHeath -= value;
  if (carAnim) {
    carAnim->SetBool("Shoot", true);
    if (blinkingImage) blinkingImage->setEnabled(true);
  }
  // Shoot has to stay set for a moment; set and cleared in one go, the animator would have nothing
  // to react to.
  co_await WaitSeconds{0.001f};
  if (carAnim) {
    carAnim->SetBool("Shoot", false);
    if (blinkingImage) blinkingImage->setEnabled(false);
  }
}

