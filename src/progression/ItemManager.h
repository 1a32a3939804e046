#pragma once
// The progress store of a scene: the unit catalogue with lifetime kills and
// meta upgrades, honor points, the saved language, the tutorial-played flag
// and the camera sensitivity, read from and written to the progress file
// "/save.txt" and the default file "/DefaultSave.txt" of the data folder. On
// the object tagged "ItemManager" of every scene, published as
// ItemManager::Instance once both files have been read at creation.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "localisation/LocalisationSystem.h"
#include "progression/Achievement.h"
#include "progression/Information.h"
#include "progression/MainItem.h"
#include "progression/SaveObject.h"
#include "progression/SecondaryItem.h"
#include "progression/Soldier.h"
#include "progression/SoldierUpgrade.h"
#include "progression/UnitStatsHover.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Texture;
}  // namespace engine
class Core;

class ItemManager : public engine::Component {
 public:
  using MainItem = ::MainItem;
  using SecondaryItem = ::SecondaryItem;
  using Achievement = ::Achievement;
  using Information = ::Information;
  using SecondaryInformation = ::SecondaryInformation;
  using SaveObject = ::SaveObject;
  using Soldier = ::Soldier;
  using SoldierUpgrade = ::SoldierUpgrade;
  using Language = LocalisationSystem::Language;

  // 0, 1 or 2; written only by the difficulty buttons. Not saved.
  static inline int difficulty = 1;
  std::vector<MainItem> items;
  Achievement achievements;
  int mainHonorPoints = 0;
  // The language read from the progress file (None while nothing is loaded).
  static inline Language language = Language::None;
  // The start-up language; replaced by the default file's at creation.
  Language defaultLanguage = Language::Chinese;
  // Set only on the menu's store, which builds the unlock tree.
  engine::Ref<engine::Text> mainHonorPointsText;
  bool playTutorial = false;
  float camera_Sen = 1;
  std::shared_ptr<engine::Texture> mainCursor;
  std::vector<Information> infos;
  engine::Ref<Core> core;
  int allAvaliabeUpgrade = 0;
  std::vector<Soldier> soldierUpgradeEquiped;
  bool makeSaveFile = false;
  static inline ItemManager* Instance = nullptr;
  bool removeAllHPAfterStart = false;
  engine::Ref<ItemManager> instance;

  // ---- the unlock tree's art (menu store) ----
  std::shared_ptr<engine::Sprite> mainLockedImg;
  std::shared_ptr<engine::Sprite> mainUnlockedImg;
  std::shared_ptr<engine::Sprite> mainUnitBackgroundUnLockedImage;
  std::shared_ptr<engine::Sprite> upgradeBackgroundUnLockImage;
  std::shared_ptr<engine::Sprite> equipedImg;
  std::shared_ptr<engine::Sprite> unlockButton;
  // The unit's picture on an owned card, by catalogue index.
  std::vector<std::shared_ptr<engine::Sprite>> unitsWB;
  std::string textFont;   // captions
  std::string textFont2;  // the badge

  // ---- the tree's working state, kept between rebuilds ----
  std::string stringSides;
  UnitStatsHover::UnitUiSide currentSide = UnitStatsHover::UnitUiSide::Right;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> mainBTNText;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Writes the progress file from `items`; the argument is not read.
  void SaveItems(const std::vector<MainItem>& items_value);
  // First write of the default file, or read of its language.
  void SaveDefault();
  // Copies the default file back into the catalogue and saves.
  void LoadDefault();
  // Rewrites the default file from the live catalogue with the current language.
  void UpdateDefaultLanguage();
  // Counts the owned meta upgrades of catalogue entry `unitIndex`.
  void AddToUpgrade(int unitIndex);
  void ReCheckLock1() { SaveItems(items); }
  // Buys catalogue entry `index` with honor points, if it is still to buy.
  void UnlockMainItem(int index);
  // Buys meta upgrade `secondaryIndex` of entry `mainIndex`, if it is the next to take.
  void UnlockSecondaryItem(int mainIndex, int secondaryIndex);
  // Achievements are never counted.
  void CounterAddToAch(int achievementIndex) {}
  void ClearAchi(int achievementIndex) {}
  void UnlockAchievement(int achievementIndex);

  static std::string SavePath();
  static std::string DefaultPath();

  static void Reflect(engine::TypeBuilder<ItemManager>& t);

 private:
  void LoadItems();
  void MakeSaveFile();
  void RerenderItem() {}
  // The unlock tree's rebuild, which saves; a store without the balance
  // text (a battle's) only saves.
  void ReCheckLock();
  void BuildCard(int i);
  bool CardLayoutOk(int i);
  void ApplyPurchasable(int i);
  void ApplyOwned(int i);
  void MetaHover(int i, int j);
  void BuildInfos(bool withTooAdd);
  SaveObject Record(Language lang) const;
  void ApplyLanguage(int value, const std::string& file, Language fallback, Language& out);

  // Entries whose card lacks the layout, logged once each.
  std::vector<int> badCards_;
};
