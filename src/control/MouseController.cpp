// MouseController: the bar of unit slots, their prices and affordability
// points, the price cuts that upgrades bring, the equipping of upgrades and
// the tabs. The hand and the placement are in MouseControllerHand.cpp.
#include "control/MouseController.h"

#include <algorithm>
#include <cctype>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "forces/PlaneSpawner.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "localisation/HoverLocaliserUI.h"
#include "localisation/LocalisationSystem.h"
#include "menus/DialogueManager.h"
#include "progression/ItemManager.h"
#include "progression/ToolTipItemHover.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MouseController);

void MouseController::AllUpgrades::Reflect(TypeBuilder<AllUpgrades>& t) {
  t.field("name", &AllUpgrades::name);
  t.field("upgrades", &AllUpgrades::upgrades);
}

void MouseController::Reflect(TypeBuilder<MouseController>& t) {
  t.field("allUnits", &MouseController::allUnits);
  t.field("allMegaUnits", &MouseController::allMegaUnits);
  t.field("allFeedBackIcons", &MouseController::allFeedBackIcons);
  t.field("allUnitsImage", &MouseController::allUnitsImage);
  t.field("planes", &MouseController::planes);
  t.field("planesGreenPoints", &MouseController::planesGreenPoints);
  t.field("allUpgrades", &MouseController::allUpgrades);
  t.field("insides", &MouseController::insides);
  t.field("soldiersTransform", &MouseController::soldiersTransform);
  t.field("buttonImage", &MouseController::buttonImage);
  t.field("pivotImage", &MouseController::pivotImage);
  t.field("activateIconSprite", &MouseController::activateIconSprite);
  t.field("newUnitIconSprite", &MouseController::newUnitIconSprite);
  t.field("pivotAnimatorController", &MouseController::pivotAnimatorController);
  t.field("ActivateIconAnimatorController", &MouseController::ActivateIconAnimatorController);
  t.field("newUnitIconAnimatorController", &MouseController::newUnitIconAnimatorController);
  t.field("smgMegaReplaceNumber", &MouseController::smgMegaReplaceNumber);
  t.field("putMenu", &MouseController::putMenu);
  t.field("layerMaskGorund", &MouseController::layerMaskGorund);
  t.field("invertedBuild", &MouseController::invertedBuild);
  t.field("ps", &MouseController::ps);
  t.field("spriteIndicator", &MouseController::spriteIndicator);
  t.field("indicatorSprites", &MouseController::indicatorSprites);
  t.field("units", &MouseController::units);
  t.field("cooldownTimes", &MouseController::cooldownTimes);
  t.field("cooldownImages", &MouseController::cooldownImages);
  t.method("InstantiatePlane", &MouseController::InstantiatePlane);
  t.method("EquipNewUnit", &MouseController::EquipNewUnit);
  t.method("EquipMegaUnit", &MouseController::EquipMegaUnit);
  t.method("ChangeTabs", &MouseController::ChangeTabs);
  t.method("InstantiateUnit", &MouseController::InstantiateUnit);
  t.method("PlaceUnit1", &MouseController::PlaceUnit1);
  t.method("CancelUnit", &MouseController::CancelUnit);
  t.method("CancleUnit", &MouseController::CancleUnit);
  t.method("DeSelectCurrentUnit", &MouseController::DeSelectCurrentUnit);
  t.method("CheckUnitMoney", &MouseController::CheckUnitMoney);
  t.method("CheckPlaneMoney", &MouseController::CheckPlaneMoney);
  t.method("CheckMegaUnitMoney", &MouseController::CheckMegaUnitMoney);
}

namespace {

// Gives null both for an empty reference and for an object without a Unit, so callers need a
// single test.
Unit* UnitOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Unit>() : nullptr; }

// Templates are shared by every battle of the process, and the bar's cuts
// change them. Each template's price as the process first saw it, so that
// every battle starts from it again.
std::vector<std::pair<Ref<GameObject>, int>>& BasePrices() {
  static std::vector<std::pair<Ref<GameObject>, int>> prices;
  return prices;
}

void SetChange(const Ref<Animator>& a, bool value) {
  if (a) a->SetBool("Change", value);
}

}  // namespace

bool MouseController::TutorialOn() const { return Prefs::GetString("Tutorial") == "true"; }

// Without a MoneySystem the bar counts 0 money, so any slot with a price above 0 shows as too
// dear.
int MouseController::Money() const { return moneySystem ? moneySystem->money : 0; }

// Mega units, the tutorial and the hold-the-line mode use the template's own price. Elsewhere
// unitPriceFactor applies and the cast drops the fraction: 75 at a factor of 1.5 gives 112.
int MouseController::SlotPrice(const Unit& unitTemplate) const {
  if (unitTemplate.mega) return unitTemplate.unitPrice;
  const bool holdTheLine = core && core->gameMode == Core::GameMode::HoldTheLine;
  if (TutorialOn() || holdTheLine) return unitTemplate.unitPrice;
  return static_cast<int>(Unit::unitPriceFactor * static_cast<float>(unitTemplate.unitPrice));
}

// The first call for a template records its current price and later calls return that record, even
// after a cut. The first call must therefore come before any cut, which Awake ensures through
// ResetTemplatePrices for the templates in the three lists. A null object or one without a Unit
// gives 0 and is not recorded.
int MouseController::TemplateBasePrice(GameObject* unitTemplate) {
  Unit* u = unitTemplate ? unitTemplate->GetComponent<Unit>() : nullptr;
  if (!u) return 0;
  auto& base = BasePrices();
  // Entries whose template is gone are removed before the search, so the process-long list does
  // not keep growing with dead ones.
  std::erase_if(base, [](auto& e) { return !e.first; });
  auto it = std::find_if(base.begin(), base.end(), [&](auto& e) { return e.first.get() == unitTemplate; });
  if (it != base.end()) return it->second;
  base.emplace_back(unitTemplate, u->unitPrice);
  return u->unitPrice;
}

// A template that appears in more than one list gets the same recorded price each time, so the
// order of the lists does not matter.
void MouseController::ResetTemplatePrices() {
  for (auto* list : {&allUnits, &allMegaUnits, &planes})
    for (auto& g : *list)
      if (Unit* u = UnitOf(g)) u->unitPrice = TemplateBasePrice(g.get());
}

void MouseController::Awake() {
  // Comes before the money checks below, so that the points are coloured by uncut prices and not
  // by what an earlier battle left in the templates.
  ResetTemplatePrices();
  unitGreenPoints.clear();
  if (GameObject* c = GameObject::FindWithTag("Core")) {
    core = c->GetComponent<Core>();
    moneySystem = c->GetComponent<MoneySystem>();
  }
  if (GameObject* u = GameObject::FindWithTag("UpgradesManager")) upgradesManager = u->GetComponent<UpgradesManager>();
  dialogueManager = FindObjectOfType<DialogueManager>();
  if (GameObject* t = GameObject::FindWithTag("TankTrack")) tankTrack = t->transform();
  // The loadout's choices are read and, as in every battle, not applied.
  (void)Prefs::GetString("SelectedUnits");
  (void)Prefs::GetString("SelectedUpgrades");
  CheckUnitMoney();
  CheckPlaneMoney();
}

void MouseController::Start() {
  currentTab = 0;
  medics.clear();
  for (GameObject* g : GameObject::FindGameObjectsWithTag("CanPlaceOn")) CanPlaceOnGrounds.emplace_back(g);
  if (invertedBuild) CanPlaceOnGrounds.push_back(invertedBuild);
  for (GameObject* g : GameObject::FindGameObjectsWithTag("EnemyPathBicycle")) CanPlaceOnBicycle.emplace_back(g);
  // Each entry with a length first counts down from it when the battle begins.
  cooldownTimesStatic.assign(5, 0.f);
  // Both sizes bound the copy: with three configured times, the last two entries stay 0, and a
  // sixth time would be ignored.
  for (size_t i = 0; i < cooldownTimes.size() && i < cooldownTimesStatic.size(); ++i)
    cooldownTimesStatic[i] = cooldownTimes[i];
  artilleryElapsedTime = 0;
}

void MouseController::Update() {
  DebugKey();
  // The slot, ability, hand, price and artillery steps need a Core; without one, just the debug
  // key and the cooldown display run.
  if (core) {
    SlotKeys();
    AbilityKeys();
    HandUpkeep();
    ApplyPriceCuts();
    // Whoever changed a slot's template price, its point and tooltip follow.
    if (SlotPricesChanged()) CheckUnitMoney();
    Artillery();
  }
  CooldownDisplay();
}

// Compares the price due now with the one last written to the tooltip. A change of
// unitPriceFactor, tutorial state or game mode is therefore noticed as well as a new template
// price. CheckUnitMoney writes the tooltip, which ends the mismatch.
bool MouseController::SlotPricesChanged() const {
  for (const Slot& s : slots_)
    if (Unit* u = UnitOf(s.unit); u && !s.mega && s.tip && SlotPrice(*u) != s.tip->honorPoints) return true;
  return false;
}

// ---- slots --------------------------------------------------------------------

MouseController::Slot& MouseController::AddSlot(GameObject* unitTemplate, bool mega, int pictureIndex) {
  // Existing children move left to make room for the new slot: 76 for its width and 5 for a gap.
  // After three slots have been added, the first stands 162 left of where it began.
  Transform* bar = soldiersTransform.get();
  if (bar)
    for (int i = 0; i < bar->childCount(); ++i)
      if (auto* r = bar->GetChild(i)->gameObject()->GetComponent<RectTransform>())
        r->anchoredPosition = Vec2(r->anchoredPosition.x - 81, -75);

  Slot s;
  s.unit = unitTemplate;
  s.mega = mega;
  GameObject* root = GameObject::Create(mega ? "MegaSlot" : "UnitSlot");
  s.root = root;
  auto* rr = root->AddComponent<RectTransform>();
  // Passing false keeps the slot's local values instead of its world placement; scale, size and
  // position are then set explicitly.
  if (bar) root->transform()->SetParent(bar, false);
  root->transform()->setLocalScale(Vec3(1));
  rr->sizeDelta = Vec2(76, 76);
  rr->pivot = rr->anchorMin = rr->anchorMax = Vec2(0, 0.5f);
  root->transform()->setLocalPosition(Vec3(0, -25, 0));

  auto child = [root](const char* name) {
    GameObject* g = GameObject::Create(name);
    auto* r = g->AddComponent<RectTransform>();
    g->transform()->SetParent(root->transform(), false);
    g->transform()->setLocalScale(Vec3(1));
    return std::pair{g, r};
  };

  // 0: the button.
  auto [buttonGo, br] = child("Button");
  br->sizeDelta = Vec2(76, 76);
  br->pivot = br->anchorMin = br->anchorMax = Vec2(0, 0.5f);
  auto* bi = buttonGo->AddComponent<Image>();
  bi->sprite = buttonImage;
  bi->color = Color(1, 1, 1, 0.5f);
  auto* button = buttonGo->AddComponent<Button>();
  soldiersButtons.emplace_back(button);
  auto* tip = buttonGo->AddComponent<ToolTipItemHover>();
  tip->hoverType = ToolTipItemHover::HoverType::DontDown;
  s.tip = tip;
  // The listener below keeps its own reference to the template. It must not refer to the Slot,
  // which is still a local here and is moved into slots_ at the end.
  Ref<GameObject> templ(unitTemplate);
  // The put menu is for a unit in hand, a mega unit's too: a refused pick
  // leaves it closed.
  button->onClick.AddListener([this, templ] {
    InstantiateUnit(UnitOf(templ));
    if (putMenu) putMenu->SetActive(static_cast<bool>(currentUnit));
  });

  // 1: the unit's picture.
  auto [pictureGo, pr] = child("Picture");
  auto* pi = pictureGo->AddComponent<Image>();
  // The picture, like the point, icons and number after it, lies over the button; with raycasts
  // off, clicks pass through to the button.
  pi->raycastTarget = false;
  pr->anchoredPosition = Vec2(0, 0);
  pi->color = Color::white();
  // An index outside allUnitsImage leaves the picture without a sprite, but the slot is still
  // built.
  if (pictureIndex >= 0 && pictureIndex < static_cast<int>(allUnitsImage.size())) {
    pi->sprite = allUnitsImage[pictureIndex];
    if (pi->sprite) pi->SetNativeSize();
  }

  // 2: the affordability point.
  auto [pointGo, ptr] = child("Point");
  auto* point = pointGo->AddComponent<Image>();
  point->raycastTarget = false;
  point->sprite = pivotImage;
  if (point->sprite) point->SetNativeSize();
  ptr->pivot = Vec2(0.5f, 0.5f);
  ptr->anchorMin = ptr->anchorMax = Vec2(1, 1);
  ptr->anchoredPosition = Vec2(-14, -14);
  auto* pa = pointGo->AddComponent<Animator>();
  pa->controller = pivotAnimatorController;
  unitGreenPoints.emplace_back(point);
  // The slot keeps its own links to the point and its animator, so the money checks need not look
  // them up among the children.
  s.point = point;
  s.pointAnim = pa;

  // 3 and 4: the can-be-bought and new-unit icons.
  auto icon = [&child](const char* name, const std::shared_ptr<Sprite>& sprite, const std::string& controller) {
    auto [g, r] = child(name);
    auto* im = g->AddComponent<Image>();
    im->sprite = sprite;
    im->raycastTarget = false;
    r->sizeDelta = Vec2(80, 80);
    r->anchoredPosition = Vec2(0, 0);
    auto* a = g->AddComponent<Animator>();
    a->controller = controller;
    return a;
  };
  s.activateAnim = icon("ActivateIcon", activateIconSprite, ActivateIconAnimatorController);
  icon("NewUnitIcon", newUnitIconSprite, newUnitIconAnimatorController);

  // 5: the number, counting every child of the bar, mega slots included.
  if (!mega) {
    auto [numberGo, nr] = child("Number");
    auto* number = numberGo->AddComponent<Text>();
    number->raycastTarget = false;
    number->fontSize = 32;
    number->color = Color::white();
    // The new root is already a child of the bar, so the count includes it: after two unit slots
    // and one mega slot, the next unit gets 4. Without a bar the slot is not yet in slots_, hence
    // the + 1.
    number->text = std::to_string(bar ? bar->childCount() : static_cast<int>(slots_.size()) + 1);
    nr->sizeDelta = Vec2(68, 75);
    nr->anchoredPosition = Vec2(0, 0);
  }

  // Tab 0 shows the units. A slot added under another tab starts hidden, and the mark tells
  // ChangeTabs to reveal it later.
  if (currentTab != 0) {
    root->SetActive(false);
    s.hiddenAtStart = true;
  }
  slots_.push_back(std::move(s));
  // Both callers fill in the tooltip through this reference before another slot can be added.
  return slots_.back();
}

// The same index selects the template, its picture, its catalogue item and, through the tooltip's
// unitIndex, its entry in allUpgrades, so those lists must keep one common order.
void MouseController::EquipNewUnit(int value) {
  if (value < 0 || value >= static_cast<int>(allUnits.size()) || !UnitOf(allUnits[value])) {
    Log::Warning("MouseController: allUnits[" + std::to_string(value) + "]: no unit template; no slot added");
    return;
  }
  if (ItemManager::Instance) ItemManager::Instance->AddToUpgrade(value);
  units.push_back(allUnits[value]);
  Unit* u = UnitOf(allUnits[value]);
  // This is a warning and no refusal: the slot is still added.
  if (u->unitPrice <= 0 && u->staticUnitPrice > 0)
    Log::Warning("MouseController: template '" + allUnits[value]->name + "': unitPrice is " +
                 std::to_string(u->unitPrice) + " while staticUnitPrice is " + std::to_string(u->staticUnitPrice) +
                 "; the slot sells it at unitPrice");
  Slot& s = AddSlot(allUnits[value].get(), false, value);
  // EquipNewUpgrade finds the unit's slot again by this index.
  s.tip->unitIndex = value;
  s.tip->name = u->unitName;
  s.tip->honorPoints = SlotPrice(*u);
  SetTitleKey(s, value);
  CheckUnitMoney();
}

void MouseController::EquipMegaUnit(int value) {
  if (value < 0 || value >= static_cast<int>(allMegaUnits.size()) || !UnitOf(allMegaUnits[value])) {
    Log::Warning("MouseController: allMegaUnits[" + std::to_string(value) + "]: no unit template; no slot added");
    return;
  }
  megaUnits.push_back(allMegaUnits[value]);
  Unit* u = UnitOf(allMegaUnits[value]);
  Slot& s = AddSlot(allMegaUnits[value].get(), true, value);
  s.tip->name = u->unitName;
  s.tip->honorPoints = SlotPrice(*u);
  SetTitleKey(s, value);
  // The mega points follow the number of units on the field, while the unit points follow money,
  // so each kind has its own check.
  CheckMegaUnitMoney();
  CheckUnitMoney();
}

// The title follows the catalogue entry's "_name" key; the description key
// is empty. Without a catalogue entry the title stays the template's name.
void MouseController::SetTitleKey(Slot& s, int value) {
  if (!ItemManager::Instance || value >= static_cast<int>(ItemManager::Instance->items.size()) || !s.tip) return;
  auto* keys = s.tip->gameObject()->AddComponent<HoverLocaliserUI>();
  // The item name goes into the key unchanged: an item called "Rifle" gives "Rifle_name".
  keys->localisedString = {LocalisedString(ItemManager::Instance->items[value].name + "_name"), LocalisedString("")};
}

const std::string& MouseController::TooltipName(int slot) const {
  // The function returns a reference, so the answer for a bad slot must be a string that outlives
  // the call.
  static const std::string none;
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].tip) return none;
  return slots_[slot].tip->name;
}

int MouseController::TooltipPrice(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].tip) return 0;
  return slots_[slot].tip->honorPoints;
}

// ---- affordability ----------------------------------------------------------------

void MouseController::CheckUnitMoney() {
  // Having exactly the price is enough: 100 money against a price of 100 turns the point green, 99
  // turns it red. The tooltip price is refreshed even when the slot has no point.
  const int money = Money();
  for (Slot& s : slots_) {
    if (s.mega) continue;
    // Both flags are lowered on each check and raised again just when the colour flips. A repeated
    // check with the same result therefore leaves them down, and the activate icon's flag rises on
    // a turn to green but not to red.
    SetChange(s.pointAnim, false);
    SetChange(s.activateAnim, false);
    Unit* u = UnitOf(s.unit);
    if (!u) continue;
    const int price = SlotPrice(*u);
    if (s.tip) s.tip->honorPoints = price;
    if (!s.point) continue;
    if (money < price) {
      if (s.point->color != Color::red()) {
        s.point->color = Color::red();
        SetChange(s.pointAnim, true);
      }
    } else if (s.point->color != Color::green()) {
      s.point->color = Color::green();
      SetChange(s.pointAnim, true);
      SetChange(s.activateAnim, true);
    }
  }
}

void MouseController::CheckPlaneMoney() {
  const int money = Money();
  // Planes and points are paired by index; an entry without a partner in the other list is passed
  // over.
  for (size_t i = 0; i < planes.size() && i < planesGreenPoints.size(); ++i) {
    Image* point = planesGreenPoints[i].get();
    Unit* u = UnitOf(planes[i]);
    if (!point) continue;
    Animator* a = point->GetComponent<Animator>();
    if (a) a->SetBool("Change", false);
    if (!u) continue;
    // Planes are compared at the template price itself, without the unitPriceFactor that SlotPrice
    // applies.
    const Color want = money < u->unitPrice ? Color::red() : Color::green();
    if (point->color != want) {
      point->color = want;
      if (a) a->SetBool("Change", true);
    }
  }
}

// Money plays no part here: the point is red while smgInField is below smgMegaReplaceNumber and
// green once it reaches it. Unlike the unit check, this one raises the flag on each call, even
// when the colour stays the same.
void MouseController::CheckMegaUnitMoney() {
  for (Slot& s : slots_) {
    if (!s.mega || !s.point) continue;
    SetChange(s.pointAnim, false);
    s.point->color = smgInField < smgMegaReplaceNumber ? Color::red() : Color::green();
    SetChange(s.pointAnim, true);
  }
}

// ---- price cuts ------------------------------------------------------------------------

// A template that stands in several slots is cut once.
void MouseController::CutSlots(UnitWeapon kind, float factor) {
  std::vector<GameObject*> cut;
  for (Slot& s : slots_) {
    Unit* u = UnitOf(s.unit);
    if (s.mega || !u || u->unitWeapon != kind) continue;
    if (std::find(cut.begin(), cut.end(), s.unit.get()) == cut.end()) {
      // The amount taken off is truncated, so the remaining price rounds up: 99 with a factor of
      // 0.2 loses 19 and becomes 80. The template itself changes, which is why ResetTemplatePrices
      // restores it for the next battle.
      u->unitPrice -= static_cast<int>(static_cast<float>(u->unitPrice) * factor);
      cut.push_back(s.unit.get());
    }
  }
  if (!cut.empty()) CheckUnitMoney();
}

void MouseController::ApplyPriceCuts() {
  // Without an UpgradesManager, no upgrade counts as owned and both discounts stay in their
  // present state.
  auto owned = [this](const char* key) { return upgradesManager && upgradesManager->Owned(key); };
  // The discount goes from 0, not owned, to 1, due, to 2, done. Because 1 is tested first, the cut
  // comes on the call after the upgrade is noticed, and state 2 keeps it from being taken again.
  if (bazookaDiscount == 1) {
    CutSlots(UnitWeapon::Bazooka, 0.2f);
    bazookaDiscount = 2;
  } else if (bazookaDiscount == 0 && owned("BazookaI2")) {
    bazookaDiscount = 1;
  }
  if (bayonetDiscount == 1) {
    CutSlots(UnitWeapon::Charging, 0.3f);
    bayonetDiscount = 2;
  } else if (bayonetDiscount == 0 && owned("BayonetI2")) {
    bayonetDiscount = 1;
  }
}

// ---- upgrades and tabs -------------------------------------------------------------------

void MouseController::EquipNewUpgrade(int, int allUnitIndex, int numberOfUpgrade) {
  // allUnitIndex selects the unit's list and numberOfUpgrade the level in it, counted from 0. Both
  // are checked before anything changes, so a bad index leaves the equipped upgrades as they were.
  if (allUnitIndex < 0 || allUnitIndex >= static_cast<int>(allUpgrades.size())) {
    Log::Error("MouseController: allUpgrades[" + std::to_string(allUnitIndex) + "]: no such entry");
    return;
  }
  auto& list = allUpgrades[allUnitIndex].upgrades;
  if (numberOfUpgrade < 0 || numberOfUpgrade >= static_cast<int>(list.size()) || !list[numberOfUpgrade]) {
    Log::Error("MouseController: allUpgrades[" + std::to_string(allUnitIndex) + "].upgrades[" +
               std::to_string(numberOfUpgrade) + "]: no such entry");
    return;
  }
  if (!upgrads.empty() && numberOfUpgrade > 0) {
    // A level replaces the one directly below it: equipping index 2 takes index 1 out of upgrads
    // if it is there, and leaves index 0 alone.
    auto below = std::find(upgrads.begin(), upgrads.end(), list[numberOfUpgrade - 1]);
    if (below != upgrads.end()) upgrads.erase(below);
  }
  upgrads.push_back(list[numberOfUpgrade]);
  // Recorded before the slot is looked up, so the upgrade counts even when its unit has no slot on
  // the bar.
  if (upgradesManager) upgradesManager->upgradesDic[UpgradesManager::KeyOf(list[numberOfUpgrade]->name)] = true;

  auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) {
    return !s.mega && s.tip && s.tip->unitIndex == allUnitIndex;
  });
  if (slot == slots_.end() || !ItemManager::Instance ||
      allUnitIndex >= static_cast<int>(ItemManager::Instance->items.size()))
    return;
  std::string stem;
  // Spaces are dropped and letters lowered, unlike in the title key: "Heavy Gun" at level index 0
  // gives "heavygun_upgrade1_name". The unsigned char cast is needed because tolower is undefined
  // for negative values.
  for (char c : ItemManager::Instance->items[allUnitIndex].name)
    if (c != ' ') stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string key = stem + "_upgrade" + std::to_string(numberOfUpgrade + 1) + "_name";
  // With a localiser the key itself is appended; without one, the text looked up now is added to
  // the tooltip's name.
  if (auto* keys = slot->tip->gameObject()->GetComponent<HoverLocaliserUI>()) keys->AppendName(key);
  else slot->tip->name += "_" + LocalisationSystem::GetLocalisedValue(key);
}

void MouseController::ChangeTabs(int index) {
  // Tabs do not change while the game is paused, and currentTab keeps its value.
  if (core && core->gameIsPause) return;
  currentTab = index;
  for (int i = 0; i < static_cast<int>(insides.size()); ++i) {
    if (!insides[i]) continue;
    Transform* panel = insides[i]->transform();
    // Child 0 is the panel's header, so the loop starts at 1: the headers stay visible for all
    // tabs while the content is shown just for the chosen one.
    for (int c = 1; c < panel->childCount(); ++c) panel->GetChild(c)->gameObject()->SetActive(i == index);
    if (panel->childCount() == 0) continue;
    Transform* header = panel->GetChild(0);
    // The header is marked by its look alone: full alpha and a bold label when chosen, half alpha
    // and a normal label otherwise.
    if (auto* img = header->gameObject()->GetComponent<Image>()) img->color.a = i == index ? 1.f : 0.5f;
    if (header->childCount() > 0)
      if (auto* label = header->GetChild(0)->gameObject()->GetComponent<Text>())
        label->fontStyle = i == index ? FontStyle::Bold : FontStyle::Normal;
  }
  // Slots added while another tab was chosen come out with the unit tab.
  if (index == 0)
    for (Slot& s : slots_)
      if (s.hiddenAtStart && s.root) {
        s.root->SetActive(true);
        // Clearing the mark makes this a one-time reveal, so a slot switched off later for another
        // reason is not turned on here.
        s.hiddenAtStart = false;
      }
  if (upgradesManager) upgradesManager->DestoryActiveUpgrade();
}
