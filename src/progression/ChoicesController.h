#pragma once
// The main menu's loadout wizard, on the object tagged "ChoicesController":
// pages on which the player equips one soldier kind, up to two planes and
// five upgrades of that soldier from choice tiles, then starts the battle
// on the level stored under "Map". The choice leaves the menu only as the
// stored strings "SelectedUnits", "SelectedUpgrades" and "SelectedPlanes".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class CanvasManager;
class ChoicesHover;
class MainMenuManager;

class ChoicesController : public engine::Component {
 public:
  // One upgrade offered for a soldier kind.
  struct UpgradeDescription {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;
    std::string longDescription;
    static void Reflect(engine::TypeBuilder<UpgradeDescription>& t);
  };
  // The upgrades offered for one soldier kind.
  struct UnitUpgrades {
    std::string name;
    std::vector<UpgradeDescription> upgrades;
    static void Reflect(engine::TypeBuilder<UnitUpgrades>& t);
  };

  std::vector<engine::Ref<engine::GameObject>> insides;
  engine::Ref<ChoicesHover> currentChoicesHover, oldChoicesHover;
  // The slots: a slot is free while its picture is none.
  std::vector<std::shared_ptr<engine::Sprite>> selectedSoldiers;
  std::vector<int> selectedSoldersIndex;
  std::vector<std::shared_ptr<engine::Sprite>> selectedVehicles;
  std::vector<std::shared_ptr<engine::Sprite>> selectedPlanes;
  std::vector<int> selectedPlanesIndex;
  std::vector<std::shared_ptr<engine::Sprite>> selectedUpgrades;
  std::vector<int> selectedUpgradesIndex;
  engine::Ref<engine::RectTransform> removeButton;
  std::vector<engine::Ref<engine::Image>> finalSoldiers, finalPlanes, finalUpgrades;
  engine::Ref<engine::Transform> desTransform;
  engine::Ref<engine::Image> imageui, imageuiChild;
  engine::Ref<engine::Text> nameUi, details, shortDetails, howToUseUI, howToUseDetailsUI;
  engine::Ref<engine::RectTransform> equipImage;
  engine::Ref<engine::Button> startBattleButton, backButton;
  engine::Ref<engine::Image> soldiersCheckFull, upgradesCheckFull;
  engine::Ref<CanvasManager> canvasManager;
  engine::Ref<MainMenuManager> mainMenuManager;
  engine::Ref<engine::Button> removeButtonInctance;
  std::vector<UnitUpgrades> unitsUpgrade;
  engine::Ref<engine::Transform> upgradeUiParent;
  std::vector<engine::Ref<engine::GameObject>> modes;
  // Shown before a battle that will wipe the honor-point balance.
  engine::Ref<engine::GameObject> balanceWarning;

  void Start() override;

  // 0 starts the battle; 1 and 2 turn to the next page.
  void NextInside(int index);
  void BackInside(int index);
  void HPPopUp();
  void HPPopDown();
  void SetSelectedPref();
  void ChangeMode(bool value);
  void ChangeDescription(bool value);
  bool IsSoldierFull() const;
  bool IsUpgradesFull() const;
  void SetChoicesHover(ChoicesHover* ch);
  void SelectChoicesHover();
  void Equip(int num, std::shared_ptr<engine::Sprite> s, ChoicesHover* ch);
  void Remove(int num, std::shared_ptr<engine::Sprite> s, ChoicesHover* ch, engine::Button* b);

  // The x and y scale of the canvas stack's first canvas; 1 with no canvas open.
  engine::Vec2 StackScale() const;

  static void Reflect(engine::TypeBuilder<ChoicesController>& t);

 private:
  void MoveEquipAway();
  void LoadMap();
  engine::Button* MakeRemoveButton(ChoicesHover* ch, const std::shared_ptr<engine::Sprite>& s);
  void FillSlot(engine::Image* slot, const std::shared_ptr<engine::Sprite>& s, float less, ChoicesHover* ch);
  void RefreshUpgradeRow(int row, ChoicesHover* ch);
  void Rebind(int next, int back);
};
