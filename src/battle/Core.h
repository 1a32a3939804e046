#pragma once
// The battle controller: base health and its display, game speed, the three
// freeze flags, the pause menu and the end of a battle; it also keeps the
// commander points, their income and the ability cooldown slots. One per
// battle scene, on the object tagged "Core", published as Core::instance.
// Split over files by concern: Core.cpp (the controller), CoreEconomy.cpp,
// CoreResults.cpp (the statistics and the results screen).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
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

  // Kills bring XP; the level-up cards come with their own code.
  void addXP(int value);
  void CheckForStes();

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
  int setsCounter = 0;
  int unitDead = 0;
  float enemyDeadCP = 0;
  int playListener_ = 0;
};

const engine::EnumTable& EnumNames(Core::GameMode);
const engine::EnumTable& EnumNames(Core::UnitWeapon);
