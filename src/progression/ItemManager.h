#pragma once
// The progression store of a scene: the unit catalogue with lifetime kills
// and meta upgrades, honor points and the saved settings; on the object
// tagged "ItemManager", published as ItemManager::Instance.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "localisation/LocalisationSystem.h"

class ItemManager : public engine::Component {
 public:
  struct SecondaryItem {
    std::string name;
    bool status = false;
    bool available = false;
    static void Reflect(engine::TypeBuilder<SecondaryItem>& t);
  };
  struct MainItem {
    std::string name;
    bool status = false;
    int allKills = 0;
    std::vector<SecondaryItem> secondaryItems;
    static void Reflect(engine::TypeBuilder<MainItem>& t);
  };

  using Language = LocalisationSystem::Language;

  static inline ItemManager* Instance = nullptr;
  static inline int difficulty = 1;
  // The language read from the progress file (None while nothing is loaded).
  static inline Language language = Language::None;
  Language defaultLanguage = Language::Chinese;

  std::vector<MainItem> items;
  int mainHonorPoints = 0;
  bool playTutorial = false;
  int allAvaliabeUpgrade = 0;

  void Awake() override;
  void OnDestroy() override;
  // Writes the progress file; the argument is not read.
  void SaveItems(const std::vector<MainItem>& ignored);
  void AddToUpgrade(int unitIndex);
  // Rewrites the default file with the current language (with the save files).
  void UpdateDefaultLanguage() {}
  void CounterAddToAch(int) {}

  static void Reflect(engine::TypeBuilder<ItemManager>& t);
};
