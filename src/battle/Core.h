#pragma once
// The battle controller: base health and its display, game speed, the three
// freeze flags, the pause menu and the end of a battle; it also keeps the
// commander points, their income and the ability cooldown slots. One per
// battle scene, on the object tagged "Core", published as Core::instance.
// Split over files by concern: Core.cpp (the controller), CoreEconomy.cpp,
// CoreAbilities.cpp, CoreLevelUp.cpp (XP, the level-up check and the cards),
// CoreCardEffects.cpp (what a chosen card does), CoreResults.cpp (the
// statistics and the results screen).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Canvas;
class CanvasScaler;
class Image;
class Sprite;
class Text;
}  // namespace engine
class BomberPlane;
class CanvasManager;
class HoldSpawner;
class LandingUnit;
class Mine;
class TsarPlane;
class ItemManager;
class MoneySystem;
class MouseController;
class TextLocaliserUI;
class TutorialManager;
class Unit;
class WaveSpawner;

class Core : public engine::Component {
 public:
  enum class GameMode { Normal = 0, HoldTheLine = 1 };
  // The unit kinds, with the names of the shared UnitWeapon; seeds unitsKills.
  enum class UnitWeapon {
    M1 = 0, Bazooka = 1, Sniper = 2, Mg = 3, Bicycle = 4, Medic = 5, Armored = 6, M2Mortar = 7,
    Plane01 = 8, Charging = 9, Bofors40mm = 10, M3HalfTrack = 11, SMG = 12, Canon = 13,
    Flamethrower = 14, Shotgun = 15, Tank = 16, M7 = 17, Shield = 18,
  };

  static inline Core* instance = nullptr;
  // Kills per unit-kind name in this battle; rebuilt at each battle start.
  static inline std::map<std::string, int> unitsKills;

  // ---- controller --------------------------------------------------------
  GameMode gameMode = GameMode::Normal;
  float maxHealth = 0;
  int coreHealth = 1000;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> gameOverText;
  engine::Ref<engine::Image> flashImage;
  engine::Ref<engine::GameObject> restartButton;
  engine::Ref<TextLocaliserUI> winLose;
  engine::Ref<engine::Text> timeText;
  float timeTemp = 1.5f;
  std::vector<engine::Ref<engine::GameObject>> uiElements;
  engine::Ref<engine::Button> timingSpeed;
  engine::Ref<engine::Canvas> pauseMenu;
  engine::Ref<engine::Animator> carAnim;
  bool healthUIEnable = true;
  bool gameIsPause = false;
  engine::Ref<engine::GameObject> waveCounterUI;
  float currentTimeScale = 1;
  engine::Ref<MouseController> mouseController;
  engine::Ref<ItemManager> itemManager;
  std::vector<engine::Ref<engine::CanvasScaler>> uiCanvases;
  int canvasScales = 0;
  std::vector<engine::Ref<engine::Canvas>> mainCanvases;
  engine::Ref<engine::Button> playButton;
  std::shared_ptr<engine::Sprite> playButtonSprite;
  std::shared_ptr<engine::Sprite> pauseButtonSprite;
  bool gameEnded = false;
  bool haveTank = false;
  bool stopFire = false;
  bool stopMove = false;
  bool stopAnimation = false;

  // ---- commander points and cooldowns ------------------------------------
  engine::Ref<engine::Text> commanderPointsText;
  float commanderPoints = 0;
  float addAmount = 0;
  std::vector<float> cooldownTimes;
  std::vector<float> cooldownTimesStatic;
  std::vector<engine::Ref<engine::Image>> cooldownImages;
  std::vector<int> abilitiesPrices;
  std::vector<engine::Ref<engine::Image>> abilityGreenPoints;
  engine::Ref<MoneySystem> moneySystem;

  // ---- shared with the abilities, level-ups and results ------------------
  // The verdict of the last placement ray: 1 placeable ground, 0 road, 2 none
  // yet in this battle. Kept from one placement to the next.
  int placeType = 2;
  bool passiveTut = false;
  int xp = 0;
  int xpGaol = 5;
  // The extra-reward card was taken in this wave; the director clears it at each wave end.
  bool extraReward = false;
  engine::Ref<engine::GameObject> upgradeUI;

  // ---- commander abilities (CoreAbilities.cpp) ----------------------------
  // Entry 0 is the barbed-wire template.
  std::vector<engine::Ref<engine::GameObject>> commanderObjects;
  engine::LayerMask layerMaskGorund;
  engine::Ref<engine::GameObject> lp;
  engine::Ref<engine::GameObject> tsarPlane;
  engine::Ref<engine::GameObject> bomberPlane;
  // The mine ability's template; dying units throw copies of it too.
  engine::Ref<engine::GameObject> mine;
  engine::Ref<engine::GameObject> artilleryBomb;
  engine::Ref<engine::GameObject> artilleryBombLow;
  engine::Ref<engine::GameObject> lightTank;
  std::string fallingArtSound;
  engine::Ref<engine::GameObject> placeButton;

  // The starters, bound to the ability buttons with their prices.
  void Mine(int price);
  void AirDrop(int price);
  void AirBomber(int price);
  void Barbwire(int price);
  void LightTank(int price);
  void Tsar(float price);
  // The barbed-wire slot button `value`.
  void InstantiateBarbwire(int value);
  // The place and cancel buttons of a marker placement.
  void Place();
  void Cancel();
  // Abandons a pending placement; every unit or ability pick calls it.
  void RemoveMine();
  void StartAirDrop(engine::Vec3 start, engine::Vec3 dropPoint, engine::Vec3 end, int count);
  void StartAirBomber(engine::Vec3 start, engine::Vec3 end);
  // Five shells around `pos`, a second of game time apart; run it as a
  // routine of whoever calls it in.
  engine::Routine AirStrike(engine::Vec3 pos, bool low);
  // The object under placement: the pending mines or a marker; none if gone.
  engine::GameObject* PlacementObject() const;
  engine::GameObject* Marker(int index) const;
  engine::GameObject* WireSlots() const;
  bool PlacementPending() const { return airDrop; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SpeedUpTime(float value);
  void StartGame();
  void ResumeTime();
  void PauseTime();
  void StartTime();
  void SlowGame(std::string from);
  void PlayAnimation();
  engine::Routine Test();
  void PauseGame();
  void ResumeGame();
  void EndGame();
  void ReloadLevel();
  void ExitApplication();
  void DisableUI();
  void EnableUI();
  void SetGameToPause(bool b) { gameIsPause = b; }
  bool GetGameStatus() const { return gameIsPause; }
  // One hit on the base; run it as a routine of this controller.
  engine::Routine CoreDamage(int value);
  void StartCoreDamage(int value);
  int realHealth() const { return newCoreHeath; }

  void UnitDead();
  void EnemyDeadCP(float value);
  void AddPoints();
  float CommanderPoints() const { return commanderPoints; }
  // Charges commander points; run it as a routine of this controller.
  engine::Routine SubCP(float value);
  void StartSubCP(float value);
  void CheckAbilityMoney();
  void AbilitiesCooldown();

  // ---- XP and level-up cards (CoreLevelUp.cpp, CoreCardEffects.cpp) ------
  // The HUD's XP fill: xp / xpGaol.
  engine::Ref<engine::Image> xpBar;
  // While set, kills bring no XP.
  bool debugMode = false;
  // Shown behind the open card panel; it also keeps taps off the HUD.
  engine::Ref<engine::GameObject> blurImg;
  // Card templates: 0 unit card, 1 upgrade card, 2 passive card.
  std::vector<engine::Ref<engine::GameObject>> UiPrefabs;
  // The entry animation controller of each slot, 0 to 3.
  std::vector<std::string> upgradeChoicesAnimator;
  std::string kanitFont;
  std::string textFont;
  // Per catalogue name, the index of the last meta upgrade taken in this battle.
  std::map<std::string, int> upgradesDictionary;

  // The candidates of the panel being built, as catalogue indexes (passive
  // ids for passvieList); rebuilt at every level-up and edited by the builders.
  std::vector<int> unitDontHave;
  std::vector<int> unitHave;
  std::vector<int> unitHaveUpgrade;
  std::vector<int> passvieList;
  // Cards made by the fill loop so far; fill passes; tutorial level-ups done.
  int sets = 0;
  int setsCounter = 0;
  int upgradeCounter = 0;
  int unitAttemped = 0;
  int upgradeAttemped = 0;
  int passiveAttemped = 0;

  // Kills bring XP; in the campaign a full bar opens the level-up panel.
  void addXP(int value);
  // The level-up check: the goal, the freeze, the candidate lists, the plan
  // and the four cards. Also called at every hold-the-line round start and by
  // the tutorial script.
  void CheckForStes();
  // Cards per kind (units, upgrades, passives) for D units not in the bar, H
  // in it, W of those with an upgrade to offer and A upgrades left to offer.
  struct CardPlan {
    int units = 0, upgrades = 0, passives = 0;
    bool operator==(const CardPlan&) const = default;
  };
  static CardPlan Plan(int D, int H, int W, int A);
  // The builders, each making at most one card in slot `choiceIndex`.
  bool NewUnit(int choiceIndex);
  bool NewUpgrade(int choiceIndex);
  bool NewPassive(int choiceIndex);
  // Shows `i` at full alpha, then fades it out over `t` seconds and disables
  // it; run as a routine of this controller.
  engine::Routine FadeTextToZeroAlpha(float t, engine::Ref<engine::Text> i);

  // The card handlers; each closes the panel and lifts the freeze.
  void EquipNewUnit(int index);
  void Upgrade(int upgradeIndex, int allUnitIndex, int numberOfUpgrade);
  void Passive(int value);

  // ---- statistics and the results screen (CoreResults.cpp) --------------
  engine::Ref<engine::Text> honorPointText;
  engine::Ref<engine::Text> waveReachedText;
  engine::Ref<engine::Text> enemyKilledText;
  engine::Ref<engine::Text> AlliedKilledText;
  // Parent of the result cards.
  engine::Ref<engine::Transform> upgradesUnlockedTransform;
  std::shared_ptr<engine::Sprite> endUnitBackground;
  std::shared_ptr<engine::Sprite> progressbarBackground;
  std::shared_ptr<engine::Sprite> progressbarMain;
  int enemyUnitsKilled = 0;
  int alliedUnitKilled = 0;
  // Money paid out for kills; kept, not shown.
  int coinsCollected = 0;
  // The battle's honor points as of the last statistics update.
  int hpGain = 0;
  int waveReached = 0;
  std::string smallTextFont;

  // Builds the results screen, adds the battle's kills to the unit catalogue,
  // unlocks meta upgrades, pays the honor points and saves. Once per battle.
  void ShowUpgradesDetails();
  // The statistics call: (1, 0, money, 0, 0) per kill, (0, 1, 0, 0, 0) per
  // unit lost, (0, 0, 0, 0, wave) per wave start. The honor points argument
  // is not used.
  static void UpdateGameStatus(int val_enemyUnitsKilled, int val_alliedUnitKilled, int val_coinsCollected,
                               int val_hpGain, int val_waveReached);

 private:
  static void ReflectResults(engine::TypeBuilder<Core>& t);
  void GameStatus(int val_enemyUnitsKilled, int val_alliedUnitKilled, int val_coinsCollected, int val_hpGain,
                  int val_waveReached);
  // One frame of the results animation: the numbers and the card bars count up.
  void CountUpResults();
  // Catalogue entry `index` against its next kill threshold: unlocks, lifetime
  // kills, and its card in grid cell (column, row).
  void BuildResultCard(size_t index, const Unit& unit, int column, int row);

  int enemyUnitsKilleddif = 0;
  int alliedUnitKilleddif = 0;
  int hpGaindif = 0;
  int waveReacheddif = 0;
  // Each card's bar fill and the fraction it counts up to.
  std::vector<std::pair<engine::Ref<engine::Image>, float>> killsImg;
  bool upgradesDetailsShown = false;

 public:
  // ---- end of the results block --------------------------------------------

  // The HUD scale for a screen `width` pixels wide, or 0 to leave it.
  static float CanvasScaleForWidth(int width);

  static void Reflect(engine::TypeBuilder<Core>& t);

 private:
  void SetTimeText();
  void RunHealthDisplay();
  void RotatePlacement();
  void PlacementByTouch();
  void ColourPlacement(const engine::Color& drop, const engine::Color& bomber, const engine::Color& mines);
  void ColourMines(const engine::Color& c);
  bool AbilityReady(float price, int slot) const;
  void RestartSlot(int slot, float factor = 1);
  void AdvanceTutorialDialogue();
  engine::Vec3 LandingProjectorPosition() const;

  // Level-up internals (CoreLevelUp.cpp, CoreCardEffects.cpp).
  void ShowXp();
  void BuildCandidateLists();
  bool HasTemplate(int catalogueIndex);
  // A copy of card template `kind` in slot `slot`, texts styled and keyed,
  // `onClick` bound; nullptr (logged) when the template or panel is missing.
  engine::GameObject* MakeCard(int kind, int slot, const std::vector<std::pair<int, std::string>>& texts,
                               std::function<void()> onClick, bool clickable);
  void SetColorToFont(engine::Text* text, engine::Color colour, engine::Button* button);
  void ClosePanel(bool showWaveBanner);
  void TutorialStep();
  void Paratroopers();
  const std::string* CatalogueName(int catalogueIndex) const;

  engine::Ref<engine::Transform> countingPanel;
  bool isWaveCounting = false;
  engine::Ref<engine::AudioSource> upgradeAudioSource;
  // Catalogue entries already reported as having no unit template.
  std::set<int> reportedNoTemplate_;
  bool reportedNoPanel_ = false;

  bool airDrop = false;
  engine::Ref<::Mine> mineHolder;
  engine::Ref<::Mine> mine2;
  engine::Ref<::Mine> mine3;
  float commanderPrice = 0;
  // The barbed-wire starter's own price: the slot buttons charge it whatever
  // a later starter wrote into commanderPrice.
  float barbwirePrice = 0;
  int mouseFollowIndex = 0;
  // The pending mines were moved to a ray hit in this placement.
  bool minesPlacedByRay = false;

  int newCoreHeath = 0;
  engine::Ref<engine::Transform> canvas;
  engine::Ref<engine::Image> blinkingImage;
  engine::Ref<CanvasManager> canvasManager;
  engine::Ref<WaveSpawner> waveSpawner;
  engine::Ref<HoldSpawner> holdSpawner;
  engine::Ref<engine::Text> tutorialPauseText;
  engine::Ref<engine::GameObject> canvas3d;
  float blinkingImagewait = 0.7f;
  engine::Ref<TutorialManager> tm;
  int unitDead = 0;
  float enemyDeadCP = 0;
  int playListener_ = 0;
};

const engine::EnumTable& EnumNames(Core::GameMode);
const engine::EnumTable& EnumNames(Core::UnitWeapon);
