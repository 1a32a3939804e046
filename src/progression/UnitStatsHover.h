#pragma once
// Hover source of the unit stats panel (the object tagged "UnitStats"): on a
// unit card or a meta-upgrade button of the unlock tree, it fills the panel
// with the unit's name, its special ability or an upgrade's title and
// description, and nine stat rows (number, bar, bonus bar, bonus text) read
// from the unit bar's templates, and keeps the panel beside the pointer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ItemManager;
class MouseController;
class TextLocaliserUI;
class Unit;

class UnitStatsHover : public engine::Component {
 public:
  enum class UnitUiSide { Right = 0, Middle = 1, Left = 2 };

  UnitUiSide side = UnitUiSide::Right;
  int unitID = 0;
  std::vector<int> toAdd = std::vector<int>(9, 0);
  std::string upgradeName;
  std::string upgradeDes;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  engine::Routine DisableUI();
  void GetUnitInfo();
  // The panel's offset from the pointer for `s`, for a panel of `size`.
  static engine::Vec2 Offset(UnitUiSide s, engine::Vec2 size);

  static void Reflect(engine::TypeBuilder<UnitStatsHover>& t);

 private:
  // One stat row's widgets; any of them may be missing.
  struct Row {
    engine::Ref<engine::Text> number, bonusText;
    engine::Ref<engine::Image> bar, redBar;
  };
  int Bonus(int row) const;
  void WriteValue(int row, const std::string& value, float fill, float bonusFill, bool bonusText = true);
  void WriteNoValue(int row, const char* noKey, bool bonusText = true);
  void WriteRows(const Unit* u);

  engine::Ref<engine::GameObject> unitStatsHover;
  engine::Ref<engine::RectTransform> myRT;
  engine::Ref<MouseController> mouseController;
  engine::Ref<ItemManager> itemManager;
  engine::Ref<TextLocaliserUI> unitName;
  engine::Ref<TextLocaliserUI> upgradeNameText;
  engine::Ref<TextLocaliserUI> upgradeDesText;
  engine::Ref<engine::Text> upgradeDesMainText;
  std::vector<engine::Ref<engine::Text>> numbersText;
  std::vector<engine::Ref<engine::Text>> numbersToAddText;
  std::vector<engine::Ref<engine::Image>> imageBars;
  std::vector<engine::Ref<engine::Image>> imageRedBars;
  engine::Color mainColor;
  int mainFontSize = 0;
  engine::Ref<TextLocaliserUI> textUI;
  engine::Ref<engine::RectTransform> canvasRect;
  engine::Ref<UnitStatsHover> mouseOn;

  // The panel the scene's sources share: the first one found, so that a
  // source starting after the panel was hidden still has it.
  static inline engine::Ref<engine::GameObject> scenePanel;
};

const engine::EnumTable& EnumNames(UnitStatsHover::UnitUiSide);
