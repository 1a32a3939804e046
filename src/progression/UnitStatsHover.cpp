/*
 * Fills and moves the one stats panel that all hover sources share. Start finds the panel and
 * caches its widgets by child position, then hides it after a short wait. A pointer enter runs
 * GetUnitInfo, which writes the titles and hands the unit's template to WriteRows, and only then
 * shows the panel. Update keeps it at the pointer until the exit hides it. Since sources overwrite
 * the same widgets, each fill has to undo styles left by an earlier one.
 */
#include "progression/UnitStatsHover.h"

#include "control/MouseController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "forces/Unit.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitStatsHover);

const EnumTable& EnumNames(UnitStatsHover::UnitUiSide) {
  static const EnumTable t = {{"Right", 0}, {"Middle", 1}, {"Left", 2}};
  return t;
}

void UnitStatsHover::Reflect(TypeBuilder<UnitStatsHover>& t) {
  t.field("side", &UnitStatsHover::side);
  t.field("unitID", &UnitStatsHover::unitID);
  t.field("toAdd", &UnitStatsHover::toAdd);
  t.field("upgradeName", &UnitStatsHover::upgradeName);
  t.field("upgradeDes", &UnitStatsHover::upgradeDes);
}

namespace {

// Gives null for a missing parent, child or component alike, so a panel with fewer parts still
// works as long as callers test the result.
template <class T>
T* ChildComponent(Transform* t, int index) {
  if (!t || index < 0 || index >= t->childCount()) return nullptr;
  return t->GetChild(index)->gameObject()->GetComponent<T>();
}

Transform* ChildAt(Transform* t, int index) {
  return t && index >= 0 && index < t->childCount() ? t->GetChild(index) : nullptr;
}

}  // namespace

void UnitStatsHover::Start() {
  if (!scenePanel) scenePanel = GameObject::FindWithTag("UnitStats");
  unitStatsHover = scenePanel;
  if (!unitStatsHover) return;
  Transform* panel = unitStatsHover->transform();
  myRT = unitStatsHover->GetComponent<RectTransform>();
  // The panel's grandparent is taken as the canvas; without one, Update never moves the panel.
  if (Transform* p = panel->parent(); p && p->parent()) canvasRect = p->parent()->gameObject()->GetComponent<RectTransform>();
  mouseController = FindObjectOfType<MouseController>();
  itemManager = FindObjectOfType<ItemManager>();

  unitName = ChildComponent<TextLocaliserUI>(panel, 0);
  Transform* title = ChildAt(panel, 4);
  if (title) upgradeNameText = title->gameObject()->GetComponent<TextLocaliserUI>();
  upgradeDesText = ChildComponent<TextLocaliserUI>(title, 0);
  upgradeDesMainText = ChildComponent<Text>(title, 0);
  Transform* numbers = ChildAt(panel, 1);
  const int rows = numbers ? numbers->childCount() : 0;
  // The four lists grow together, with null entries for missing widgets. An index below
  // numbersText.size() is therefore valid in all of them, which the row writers rely on when they
  // check that list alone.
  for (int i = 0; i < rows; ++i) {
    numbersText.emplace_back(ChildComponent<Text>(numbers, i));
    numbersToAddText.emplace_back(ChildComponent<Text>(ChildAt(panel, 2), i));
    imageRedBars.emplace_back(ChildComponent<Image>(ChildAt(panel, 5), i));
    imageBars.emplace_back(ChildComponent<Image>(ChildAt(panel, 6), i));
  }
  // Row 0 supplies the normal style that WriteValue restores after a "no" text has changed a row.
  if (!numbersText.empty() && numbersText[0]) {
    mainColor = numbersText[0]->color;
    mainFontSize = numbersText[0]->fontSize;
  }
  StartRoutine(DisableUI(), "DisableUI");
}

Routine UnitStatsHover::DisableUI() {
  co_await WaitSeconds{0.3f};
  // Tested again because the panel may have been destroyed during the wait.
  if (unitStatsHover) unitStatsHover->SetActive(false);
}

// For a panel of 300 by 220, Right gives (-300, -100), which puts it on the other side of the
// pointer; Middle and Left both give (0, -100).
Vec2 UnitStatsHover::Offset(UnitUiSide s, Vec2 size) {
  return Vec2(s == UnitUiSide::Right ? -size.x : 0.f, -size.y / 2.2f);
}

void UnitStatsHover::Update() {
  // Each source has its own mouseOn, set to itself on enter and cleared on exit, so only the
  // source under the pointer moves the shared panel.
  if (!unitStatsHover || !unitStatsHover->activeSelf() || mouseOn.get() != this || !myRT || !canvasRect) return;
  const float scale = canvasRect->transform()->localScale().x;
  if (scale == 0) return;
  const Vec3 mouse = Input::mousePosition();
  // Dividing by the canvas scale turns screen pixels into canvas units: at scale 2, a pointer at
  // (800, 400) becomes (400, 200).
  myRT->anchoredPosition = Offset(side, myRT->rect().size()) + Vec2(mouse.x, mouse.y) / scale;
}

void UnitStatsHover::OnPointerEnter(const PointerEventData&) {
  if (!unitStatsHover) return;
  GetUnitInfo();
  unitStatsHover->SetActive(true);
  mouseOn = this;
}

void UnitStatsHover::OnPointerExit(const PointerEventData&) {
  if (!unitStatsHover) return;
  unitStatsHover->SetActive(false);
  mouseOn = nullptr;
}

// Rows beyond the end of toAdd count as no bonus, so data may give a shorter list; the row must
// not be negative.
int UnitStatsHover::Bonus(int row) const { return row < static_cast<int>(toAdd.size()) ? toAdd[row] : 0; }

// Fills are fractions of the bar's length. With bonusText false the bonus text is left untouched,
// so the caller can write its own.
void UnitStatsHover::WriteValue(int row, const std::string& value, float fill, float bonusFill, bool bonusText) {
  if (row >= static_cast<int>(numbersText.size())) return;
  if (Text* n = numbersText[row].get()) {
    // Health (row 2) keeps its own font and colour.
    if (row != 2) {
      n->fontSize = mainFontSize;
      n->color = mainColor;
      // The "no" text's binder stays, but only while its row shows that text.
      if (auto* b = n->GetComponent<TextLocaliserUI>()) b->setEnabled(false);
    }
    n->text = value;
  }
  if (Image* bar = imageBars[row].get()) bar->fillAmount = fill;
  if (Image* red = imageRedBars[row].get()) red->fillAmount = bonusFill;
  if (Text* t = numbersToAddText[row].get(); t && bonusText) {
    const int b = Bonus(row);
    t->text = b >= 1 ? "+" + std::to_string(b) : "";
  }
}

// Must not be called for row 2: WriteValue skips the style reset there, so the half-size red font
// would stay.
void UnitStatsHover::WriteNoValue(int row, const char* noKey, bool bonusText) {
  if (row >= static_cast<int>(numbersText.size())) return;
  if (Text* n = numbersText[row].get()) {
    n->fontSize = mainFontSize / 2;
    n->color = Color::red();
    textUI = n->GetComponent<TextLocaliserUI>();
    // The binder is added the first time a row needs a "no" text; later calls find it and enable
    // it again.
    if (!textUI) textUI = n->gameObject()->AddComponent<TextLocaliserUI>();
    textUI->setEnabled(true);
    textUI->ReSignText(noKey);
  }
  if (Image* bar = imageBars[row].get()) bar->fillAmount = 0;
  if (Image* red = imageRedBars[row].get()) red->fillAmount = 0;
  if (Text* t = numbersToAddText[row].get()) {
    const int b = Bonus(row);
    t->text = bonusText && b >= 1 ? "+" + std::to_string(b) : "";
  }
}

void UnitStatsHover::WriteRows(const Unit* u) {
  // A kind without a template shows every row without a value; health, which
  // has no "no" text, shows an empty number and empty bars.
  static const char* const noKeys[] = {"stats_nodamage", "stats_nofirerate", nullptr, "stats_norange",
                                       "stats_noexrange", "stats_noaccuracy", "stats_noarmor", "stats_noarmorpene",
                                       "stats_nospeed"};
  if (!u) {
    for (int row = 0; row < 9; ++row) {
      if (noKeys[row]) WriteNoValue(row, noKeys[row], row != 0);
      else WriteValue(row, "", 0, 0, false);
    }
    return;
  }
  auto b = [this](int row) { return static_cast<float>(Bonus(row)); };

  // 0 damage: the band is chosen by the base value.
  if (u->damage >= 1) {
    const float v = static_cast<float>(u->damage);
    const float k = u->damage < 30 ? 1.5f / 120 : 1.f / 120;
    WriteValue(0, std::to_string(u->damage), v * k, (v + b(0)) * k);
  } else {
    WriteNoValue(0, noKeys[0], false);
  }
  // 1 fire rate.
  if (u->fireRateTemp > 0) {
    const float v = u->fireRateTemp;
    const float k = v < 100 ? 2.f / 300 : v < 150 ? 1.5f / 300 : 1.f / 300;
    WriteValue(1, FormatNumber(v), v * k, (v + b(1)) * k);
  } else {
    WriteNoValue(1, noKeys[1]);
  }
  // 2 health: above 1000 the number reads "120" at a third of the bar.
  {
    const float v = static_cast<float>(u->maxHealth);
    if (u->maxHealth > 1000) WriteValue(2, "120", 0.3f, (v + b(2)) / 400);
    else WriteValue(2, std::to_string(u->maxHealth), v / 400, (v + b(2)) / 400);
  }
  // The divisor is a float, which keeps the fraction: range 80 with bonus 40 over 160 fills 0.5
  // and 0.75.
  auto simple = [&](int row, bool has, int value, float divisor) {
    if (has) WriteValue(row, std::to_string(value), value / divisor, (value + b(row)) / divisor);
    else WriteNoValue(row, noKeys[row]);
  };
  simple(3, u->rangeRad >= 1, u->rangeRad, 160);
  simple(4, u->haveExplosion, u->explosionRad, 60);
  // 5 accuracy: a shorter reload reads better; its bonus takes away.
  if (u->reloadTime > 0) {
    const float t = u->reloadTime;
    const int bi = Bonus(5);
    const float bonus = static_cast<float>(bi);
    // This fill stands when the bonus is below 1; with bonus 0 it equals the main bar, so a reload
    // of 3 gives 0.75 for both.
    float red = (12 - (t + bonus)) / 12;
    if (bi >= 1) {
      if (t == bonus) red = (t + bonus) / 12;
      else if (bi == 1) red = (t + bonus) / 12 + 0.65f;
      else if (bi == 3) red = (t + bonus) / 12 - 0.3f;
      else red = (t + bonus) / 12 + 0.2f;
    }
    // The final false stops WriteValue from writing a "+" text, because this row's bonus is
    // written below with a minus sign.
    WriteValue(5, FormatNumber(t), (12 - t) / 12, red, false);
    if (5 < static_cast<int>(numbersToAddText.size()) && numbersToAddText[5])
      numbersToAddText[5]->text = "-" + std::to_string(bi);
  } else {
    WriteNoValue(5, noKeys[5]);
  }
  simple(6, u->armor >= 1, u->armor, 50);
  simple(7, u->armorPenetration >= 1, u->armorPenetration, 50);
  // With no bonus the call above fills the bonus bar as far as the main one; this row empties it
  // instead.
  if (u->armorPenetration >= 1 && Bonus(7) < 1 && 7 < static_cast<int>(imageRedBars.size()) && imageRedBars[7])
    imageRedBars[7]->fillAmount = 0;
  simple(8, u->speed >= 1, u->speed, 35);
}

// unitID indexes both the catalogue's items and the controller's units, so the two lists must keep
// the same order. An index outside either list yields null there: the text keys lose their stem,
// or the rows show no values.
void UnitStatsHover::GetUnitInfo() {
  const MainItem* item = itemManager && unitID >= 0 && unitID < static_cast<int>(itemManager->items.size())
                             ? &itemManager->items[unitID]
                             : nullptr;
  const std::string stem = item ? item->name : "";
  if (unitName) unitName->ReSignText(stem + "_name");
  if (upgradeName.empty()) {
    if (upgradeNameText) upgradeNameText->ReSignText("unit_special");
    if (upgradeDesText) upgradeDesText->ReSignText(stem + "_special");
  } else if (upgradeName.size() > 2) {
    // An earlier hover may have left the description red, so the colour is reset here, before the
    // bonus check at the end can turn it red again.
    if (upgradeDesMainText) upgradeDesMainText->color = mainColor;
    if (upgradeNameText) upgradeNameText->ReSignText(upgradeName);
    if (upgradeDesText) upgradeDesText->ReSignText(upgradeDes);
  }

  const Unit* u = nullptr;
  if (mouseController && unitID >= 0 && unitID < static_cast<int>(mouseController->allUnits.size()))
    if (GameObject* g = mouseController->allUnits[unitID].get()) u = g->GetComponent<Unit>();
  WriteRows(u);

  // One positive entry is enough to keep the description's colour; this runs last so that its red
  // wins over the reset above.
  bool anyBonus = false;
  for (int v : toAdd) anyBonus = anyBonus || v > 0;
  if (!anyBonus && upgradeDesMainText) upgradeDesMainText->color = Color::red();
}
