/*
 * Runs the choice of one soldier, up to two planes and five upgrades, and leads on to loading the
 * map. SetChoicesHover and SelectChoicesHover track the tile in hand; Equip puts its sprite and
 * index into a slot and hangs a remove button on the tile, whose click calls Remove. The kinds are
 * numbered 0 for soldiers, 2 for planes and 3 for upgrades. NextInside and BackInside switch pages
 * and rebind the two navigation buttons, which thus carry the current page. Start must size the
 * slot lists before Equip is called.
 */
#include "progression/ChoicesController.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"
#include "menus/MainMenuManager.h"
#include "progression/ChoicesHover.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ChoicesController);

void ChoicesController::UpgradeDescription::Reflect(TypeBuilder<UpgradeDescription>& t) {
  t.field("name", &UpgradeDescription::name);
  t.field("sprite", &UpgradeDescription::sprite);
  t.field("longDescription", &UpgradeDescription::longDescription);
}

void ChoicesController::UnitUpgrades::Reflect(TypeBuilder<UnitUpgrades>& t) {
  t.field("name", &UnitUpgrades::name);
  t.field("upgrades", &UnitUpgrades::upgrades);
}

void ChoicesController::Reflect(TypeBuilder<ChoicesController>& t) {
  t.field("insides", &ChoicesController::insides);
  t.field("finalSoldiers", &ChoicesController::finalSoldiers);
  t.field("finalPlanes", &ChoicesController::finalPlanes);
  t.field("finalUpgrades", &ChoicesController::finalUpgrades);
  t.field("startBattleButton", &ChoicesController::startBattleButton);
  t.field("backButton", &ChoicesController::backButton);
  t.field("soldiersCheckFull", &ChoicesController::soldiersCheckFull);
  t.field("upgradesCheckFull", &ChoicesController::upgradesCheckFull);
  t.field("unitsUpgrade", &ChoicesController::unitsUpgrade);
  t.field("upgradeUiParent", &ChoicesController::upgradeUiParent);
  t.field("modes", &ChoicesController::modes);
  t.field("balanceWarning", &ChoicesController::balanceWarning);
  t.method("NextInside", &ChoicesController::NextInside);
  t.method("BackInside", &ChoicesController::BackInside);
  t.method("HPPopUp", &ChoicesController::HPPopUp);
  t.method("HPPopDown", &ChoicesController::HPPopDown);
  t.method("SetSelectedPref", &ChoicesController::SetSelectedPref);
  t.method("ChangeMode", &ChoicesController::ChangeMode);
  t.method("ChangeDescription", &ChoicesController::ChangeDescription);
}

namespace {

template <class T>
T* ChildComponent(Transform* t, int index) {
  // Null for a missing parent, an index out of range or a child without the component, so look-ups
  // can be nested without tests between them.
  if (!t || index < 0 || index >= t->childCount()) return nullptr;
  return t->GetChild(index)->gameObject()->GetComponent<T>();
}

Transform* ChildAt(Transform* t, int index) {
  return t && index >= 0 && index < t->childCount() ? t->GetChild(index) : nullptr;
}

void Whiten(Image* i) {
  if (i) i->color = Color::white();
}

// The highlight of a soldier or plane tile: the image of its child 0.
Image* Highlight(ChoicesHover* ch) { return ch ? ChildComponent<Image>(ch->transform(), 0) : nullptr; }

void ClearSlot(Image* slot) {
  if (!slot) return;
  slot->sprite = nullptr;
  // Alpha goes to 0 with the sprite; FillSlot sets it back to 1.
  slot->color = Color(1, 1, 1, 0);
}

// Slots and their pictures are separate lists that may differ in length, so a slot without a
// picture gives null.
Image* Entry(const std::vector<Ref<Image>>& list, size_t k) { return k < list.size() ? list[k].get() : nullptr; }

std::string Joined(const std::vector<int>& values) {
  std::string out;
  // A comma follows each number, the last one too: 3 and 7 give "3,7,".
  for (int v : values) out += std::to_string(v) + ",";
  return out;
}

}  // namespace

void ChoicesController::Start() {
  if (GameObject* o = GameObject::FindWithTag("RemoveButton")) removeButton = o->GetComponent<RectTransform>();
  // A null entry marks a free slot, and entry k of the index list belongs to slot k. There is one
  // soldier slot but five indices, so choosing soldier 7 is stored as "7,0,0,0,0,".
  selectedSoldiers.assign(1, nullptr);
  selectedSoldersIndex.assign(5, 0);
  selectedVehicles.assign(2, nullptr);
  selectedPlanes.assign(2, nullptr);
  selectedPlanesIndex.assign(2, 0);
  selectedUpgrades.assign(5, nullptr);
  selectedUpgradesIndex.assign(5, 0);
  if (GameObject* o = GameObject::FindWithTag("ChoicesDescription")) {
    // The parts of the description panel are found by position, so its children must keep their
    // order. A missing child leaves its pointer null, which ChangeDescription skips.
    desTransform = o->transform();
    Transform* d = o->transform();
    imageui = ChildComponent<Image>(d, 0);
    imageuiChild = ChildComponent<Image>(ChildAt(d, 0), 0);
    nameUi = ChildComponent<Text>(d, 1);
    details = ChildComponent<Text>(d, 2);
    shortDetails = ChildComponent<Text>(d, 3);
    howToUseUI = ChildComponent<Text>(d, 4);
    howToUseDetailsUI = ChildComponent<Text>(ChildAt(d, 4), 0);
  }
  if (GameObject* o = GameObject::FindWithTag("EquipButton")) equipImage = o->GetComponent<RectTransform>();
  if (startBattleButton) {
    // Stays off until Equip has filled the soldier slot.
    startBattleButton->interactable = false;
    startBattleButton->onClick.AddListener([this] { NextInside(0); });
  }
  if (backButton) backButton->interactable = false;
  if (GameObject* o = GameObject::FindWithTag("CanvasManager")) canvasManager = o->GetComponent<CanvasManager>();
  mainMenuManager = FindObjectOfType<MainMenuManager>();
}

Vec2 ChoicesController::StackScale() const {
  // Without an open canvas the scale is 1, which leaves the remove button at the template's size.
  if (!canvasManager || canvasManager->equipedCanvass.empty() || !canvasManager->equipedCanvass[0]) return Vec2(1, 1);
  const Vec3 s = canvasManager->equipedCanvass[0]->transform()->localScale();
  return Vec2(s.x, s.y);
}

void ChoicesController::MoveEquipAway() {
  // Moved far off instead of being switched off, so it can be placed again by setting its
  // position.
  if (equipImage) equipImage->transform()->setPosition(Vec3(2000, 2000, 0));
}

void ChoicesController::LoadMap() {
  if (mainMenuManager) mainMenuManager->LoadLevel(Prefs::GetInt("Map"));
}

void ChoicesController::Rebind(int next, int back) {
  if (startBattleButton) {
    // The old listeners go first, or one click would run each page step bound so far.
    startBattleButton->onClick.RemoveAllListeners();
    startBattleButton->onClick.AddListener([this, next] { NextInside(next); });
  }
  if (backButton) {
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([this, back] { BackInside(back); });
  }
}

static void SetPage(const std::vector<Ref<GameObject>>& pages, int index, bool on) {
  if (index >= 0 && index < static_cast<int>(pages.size()) && pages[index]) pages[index]->SetActive(on);
}

void ChoicesController::NextInside(int index) {
  // Index 0 loads the map at once; only 1 and 2 turn a page.
  if (index == 0) {
    if (ItemManager* store = ItemManager::Instance; store && store->removeAllHPAfterStart) {
      // The points are cleared and saved before the level is loaded, and only where the store asks
      // for it.
      store->mainHonorPoints = 0;
      store->SaveItems(store->items);
    }
    LoadMap();
    return;
  }
  MoveEquipAway();
  if (index > 2) return;
  if (index < 0) {
    if (!IsSoldierFull() && startBattleButton) startBattleButton->interactable = false;
    return;
  }
  // From index 1, page 1 is hidden and page 2 shown, and both buttons are bound to 2: one goes on
  // from there, the other goes back from there.
  SetPage(insides, index, false);
  SetPage(insides, index + 1, true);
  Rebind(index + 1, index + 1);
  if (backButton) backButton->interactable = true;
  if (index == 2 && startBattleButton) {
    // The last page needs all five upgrades. Its listener replaces the one Rebind has just added,
    // so this must come after Rebind; left in place, that one would call NextInside(3), which
    // loads nothing.
    startBattleButton->interactable = IsUpgradesFull();
    startBattleButton->onClick.RemoveAllListeners();
    startBattleButton->onClick.AddListener([this] { LoadMap(); });
    if (Text* label = ChildComponent<Text>(startBattleButton->transform(), 0)) label->text = "Start Battle";
  }
}

void ChoicesController::BackInside(int index) {
  MoveEquipAway();
  // The mirror of NextInside: from index 2, page 2 is hidden, page 1 shown, and both buttons are
  // bound to 1.
  SetPage(insides, index, false);
  SetPage(insides, index - 1, true);
  Rebind(index - 1, index - 1);
  if (index <= 1) {
    // There is nothing before the first page, so the back button goes off; the other is enabled
    // only with a soldier chosen.
    if (backButton) backButton->interactable = false;
    if (IsSoldierFull() && startBattleButton) {
      startBattleButton->interactable = true;
      if (Text* label = startBattleButton->GetComponentInChildren<Text>()) label->text = "Next";
    }
  }
}

void ChoicesController::HPPopUp() {
  // The warning comes up only where starting would clear the honor points; otherwise the start
  // goes ahead without asking.
  if (ItemManager::Instance && ItemManager::Instance->removeAllHPAfterStart) {
    if (balanceWarning) balanceWarning->SetActive(true);
  } else {
    NextInside(0);
  }
}

void ChoicesController::HPPopDown() {
  if (balanceWarning) balanceWarning->SetActive(false);
}

void ChoicesController::SetSelectedPref() {
  Prefs::SetString("SelectedUnits", Joined(selectedSoldersIndex));
  Prefs::SetString("SelectedUpgrades", Joined(selectedUpgradesIndex));
  Prefs::SetString("SelectedPlanes", Joined(selectedPlanesIndex));
}

void ChoicesController::ChangeMode(bool value) {
  // A scene may list fewer modes; a missing one gives null and is skipped.
  auto mode = [this](int i) { return i < static_cast<int>(modes.size()) ? modes[i].get() : nullptr; };
  auto set = [&](int i, bool on) {
    if (GameObject* m = mode(i)) m->SetActive(on);
  };
  const Color clear(1, 1, 1, 0);
  // The image of `c`'s child 2 and the text of that child's child 0.
  auto fade = [&](Transform* c) {
    Transform* two = ChildAt(c, 2);
    if (auto* i = two ? two->gameObject()->GetComponent<Image>() : nullptr) i->color = clear;
    if (auto* t = ChildComponent<Text>(two, 0)) t->color = clear;
  };
  // False shows modes 0 and 3, true shows modes 1 and 2. Clearing then covers each entry of mode
  // 0's list, but only the first child of mode 1.
  if (!value) {
    set(1, false);
    set(2, false);
    set(0, true);
    set(3, true);
    if (GameObject* m = mode(0))
      if (Transform* list = ChildAt(m->transform(), 0))
        for (int i = 0; i < list->childCount(); ++i) fade(list->GetChild(i));
  } else {
    set(0, false);
    set(2, false);
    set(1, true);
    set(2, true);
    if (GameObject* m = mode(1)) fade(ChildAt(m->transform(), 0));
  }
}

// Switches the drawing of the seven parts and not the panel object, so the pointers found in Start
// stay in use. The equip button is moved away for either value.
void ChoicesController::ChangeDescription(bool value) {
  for (Graphic* g : std::initializer_list<Graphic*>{imageui.get(), imageuiChild.get(), nameUi.get(), details.get(),
                                                    shortDetails.get(), howToUseUI.get(), howToUseDetailsUI.get()})
    if (g) g->setEnabled(value);
  MoveEquipAway();
}

bool ChoicesController::IsSoldierFull() const {
  for (auto& s : selectedSoldiers)
    if (!s) return false;
  // An empty list counts as not full, so the answer is false before Start has sized it.
  return !selectedSoldiers.empty();
}

bool ChoicesController::IsUpgradesFull() const {
  for (auto& s : selectedUpgrades)
    if (!s) return false;
  return !selectedUpgrades.empty();
}

void ChoicesController::SetChoicesHover(ChoicesHover* ch) {
  // The former tile is kept so that SelectChoicesHover can take its tint off. Two calls with one
  // tile make both pointers the same.
  oldChoicesHover = currentChoicesHover;
  currentChoicesHover = ch;
}

void ChoicesController::SelectChoicesHover() {
  ChoicesHover* current = currentChoicesHover.get();
  // An equipped tile already carries its remove button and is not selected again.
  if (!current || current->isEquiped) return;
  if (ChoicesHover* old = oldChoicesHover.get()) {
    Whiten(old->GetComponent<Image>());
    Transform* t = old->transform();
    // On an equipped upgrade tile child 0 may be the remove button, which must stay red; the
    // Button test tells it from a highlight image.
    if (t->childCount() > 0 && !t->GetChild(0)->gameObject()->GetComponent<Button>())
      Whiten(t->GetChild(0)->gameObject()->GetComponent<Image>());
  }
  // Comes after the whitening, so when the old and the current tile are the same, the colours it
  // sets are not wiped.
  current->SetDetails();
}

// The red remove button, a copy of the template beside the equip button.
// Its z scale stays 1: a zero would leave it a flat matrix, never picked.
Button* ChoicesController::MakeRemoveButton(ChoicesHover* ch, const std::shared_ptr<Sprite>& s) {
  if (!removeButton) {
    Log::Warning("ChoicesController: no object tagged \"RemoveButton\"; the choice has no remove button");
    return nullptr;
  }
  // Read before MoveEquipAway below, or the copy would appear at the parking place.
  const Vec3 at = equipImage ? equipImage->transform()->position() : ch->transform()->position();
  GameObject* copy = Instantiate(removeButton->gameObject(), at, Quat(), nullptr);
  const Vec2 ab = StackScale();
  const Vec3 own = copy->transform()->localScale();
  // The copy is made without a parent, so the canvas scale is multiplied in by hand: 0.5 on a
  // canvas at 1.2 gives 0.6.
  copy->transform()->setLocalScale(Vec3(own.x * ab.x, own.y * ab.y, 1));
  if (auto* i = copy->GetComponent<Image>()) i->color = Color::red();
  copy->name = s ? s->name : "";
  // Passing true keeps the place and size just set while the copy moves under the tile.
  copy->transform()->SetParent(ch->transform(), true);
  Button* b = copy->GetComponent<Button>();
  ch->removeButton = b;
  MoveEquipAway();
  return b;
}

void ChoicesController::FillSlot(Image* slot, const std::shared_ptr<Sprite>& s, float less, ChoicesHover* ch) {
  if (slot) {
    slot->sprite = s;
    slot->color.a = 1;
    slot->SetNativeSize();
    // Trimmed after SetNativeSize, which would overwrite it: a 100 by 80 sprite with 11 less
    // becomes 89 by 69.
    if (auto* r = slot->GetComponent<RectTransform>()) r->sizeDelta -= Vec2(less, less);
  }
  // Set even where the slot has no picture, since the choice itself has been made.
  ch->isEquiped = true;
}

void ChoicesController::RefreshUpgradeRow(int row, ChoicesHover* ch) {
  Transform* r = ChildAt(upgradeUiParent.get(), row);
  if (!r) return;
  if (Text* label = ChildComponent<Text>(r, 0)) label->text = ch->name;
  Transform* tiles = ChildAt(r, 1);
  // The tile's index picks the soldier's upgrade list, so one outside unitsUpgrade changes the
  // label only.
  if (!tiles || ch->index < 0 || ch->index >= static_cast<int>(unitsUpgrade.size())) return;
  const auto& list = unitsUpgrade[ch->index].upgrades;
  // The last child is never refilled: six children give at most five tiles, and fewer if the
  // soldier has fewer upgrades.
  for (int l = 0; l + 1 < tiles->childCount() && l < static_cast<int>(list.size()); ++l) {
    GameObject* tileGo = tiles->GetChild(l)->gameObject();
    auto* image = tileGo->GetComponent<Image>();
    auto* tile = tileGo->GetComponent<ChoicesHover>();
    if (!image || !tile) continue;
    // Taken before the sprite is replaced, as the slots holding the tile's former upgrade are
    // found by this name below.
    const std::string shown = image->sprite ? image->sprite->name : "";
    image->setEnabled(true);
    image->sprite = list[l].sprite;
    tile->imageSprite = list[l].sprite;
    tile->LongDes = list[l].longDescription;
    tile->name = list[l].name;
    // The soldier's index and the tile's, digits joined: 3 and 1 give 31.
    const long long joined = std::stoll(std::to_string(ch->index) + std::to_string(l));
    if (joined > INT32_MAX || joined < INT32_MIN) {
      Log::Warning("ChoicesController: upgrade tile index of soldier " + std::to_string(ch->index) + " and tile " +
                   std::to_string(l) + " does not fit; the tile keeps " + std::to_string(tile->index));
    } else {
      tile->index = static_cast<int>(joined);
    }
    // Children on a tile are taken as a sign that it was equipped. Its slot is emptied and the
    // tile freed, so an upgrade of the former soldier does not stay chosen.
    if (tileGo->transform()->childCount() > 0) {
      for (size_t k = 0; k < selectedUpgrades.size(); ++k)
        if (selectedUpgrades[k] && selectedUpgrades[k]->name == shown) {
          selectedUpgrades[k] = nullptr;
          ClearSlot(Entry(finalUpgrades, k));
        }
      // Runs from the last child down, so a removal can't shift the children still to be visited.
      for (int c = tileGo->transform()->childCount() - 1; c >= 0; --c)
        Destroy(tileGo->transform()->GetChild(c)->gameObject());
      tile->isEquiped = false;
    }
  }
}

void ChoicesController::Equip(int num, std::shared_ptr<Sprite> s, ChoicesHover* ch) {
  if (!ch) return;
  if (num == 0) {
    // A soldier replaces the one already in the slot, whereas planes and upgrades wait for a free
    // slot.
    for (size_t k = 0; k < selectedSoldiers.size(); ++k) {
      if (selectedSoldiers[k]) {
        Log::Info("remove old soldier and equip new one!");
        if (removeButtonInctance) {
          // The former tile is reached through the button's parent, so it must be freed before the
          // button is destroyed.
          if (auto* old = removeButtonInctance->GetComponentInParent<ChoicesHover>()) old->isEquiped = false;
          Destroy(removeButtonInctance->gameObject());
        }
      }
      selectedSoldiers[k] = s;
      selectedSoldersIndex[k] = ch->index;
      FillSlot(Entry(finalSoldiers, k), s, 11, ch);
      removeButtonInctance = MakeRemoveButton(ch, s);
      if (removeButtonInctance)
        removeButtonInctance->onClick.AddListener([this, s, tile = Ref<ChoicesHover>(ch)] {
          // The button is read from the member at click time, which works because only one soldier
          // button is kept.
          Remove(0, s, tile.get(), removeButtonInctance.get());
        });
      if (currentChoicesHover) Whiten(Highlight(currentChoicesHover.get()));
      // Slot 0 fills row 1; row 0 is not touched here.
      RefreshUpgradeRow(static_cast<int>(k) + 1, ch);
    }
    if (IsSoldierFull()) {
      if (soldiersCheckFull) soldiersCheckFull->setEnabled(true);
      if (startBattleButton) startBattleButton->interactable = true;
    }
  } else if (num == 2) {
    // Takes the first free slot and stops. With both taken, the tile stays unequipped and gets no
    // button.
    for (size_t i = 0; i < selectedPlanes.size(); ++i) {
      if (selectedPlanes[i]) continue;
      selectedPlanes[i] = s;
      Log::Info(std::to_string(ch->index));
      selectedPlanesIndex[i] = ch->index;
      FillSlot(Entry(finalPlanes, i), s, 11, ch);
      if (Button* b = MakeRemoveButton(ch, s)) {
        // Two planes can have a remove button each, so the listener holds its own one for Remove
        // to destroy.
        Ref<Button> self(b);
        b->onClick.AddListener([this, s, tile = Ref<ChoicesHover>(ch), self] { Remove(2, s, tile.get(), self.get()); });
      }
      if (currentChoicesHover) Whiten(Highlight(currentChoicesHover.get()));
      Log::Info("SELECT PLANE SUCCESS");
      break;
    }
  } else if (num == 3) {
    for (size_t i = 0; i < selectedUpgrades.size(); ++i) {
      if (selectedUpgrades[i]) continue;
      selectedUpgrades[i] = s;
      // For tiles filled by RefreshUpgradeRow this is the joined number: soldier 3 with tile 1
      // stores 31.
      selectedUpgradesIndex[i] = ch->index;
      FillSlot(Entry(finalUpgrades, i), s, 10, ch);
      if (Button* b = MakeRemoveButton(ch, s)) {
        Ref<Button> self(b);
        b->onClick.AddListener([this, s, tile = Ref<ChoicesHover>(ch), self] { Remove(3, s, tile.get(), self.get()); });
      }
      // The tile's own image is whitened here, not child 0 as for soldiers and planes.
      if (currentChoicesHover) Whiten(currentChoicesHover->GetComponent<Image>());
      break;
    }
    if (IsUpgradesFull() && upgradesCheckFull) upgradesCheckFull->setEnabled(true);
  }
  // After a plane or an upgrade the button comes on only with the soldier and all five upgrades
  // chosen; planes are not required.
  if (IsUpgradesFull() && IsSoldierFull() && startBattleButton) startBattleButton->interactable = true;
}

void ChoicesController::Remove(int num, std::shared_ptr<Sprite> s, ChoicesHover* ch, Button* b) {
  std::vector<std::shared_ptr<Sprite>>* slots = num == 0 ? &selectedSoldiers
                                                : num == 2 ? &selectedPlanes
                                                : num == 3 ? &selectedUpgrades
                                                           : nullptr;
  // An unknown kind falls through to the upgrade pictures, but slots is then null and the list
  // goes unused.
  const std::vector<Ref<Image>>* shown = num == 0 ? &finalSoldiers : num == 2 ? &finalPlanes : &finalUpgrades;
  if (slots) {
    for (size_t k = 0; k < slots->size(); ++k) {
      Image* picture = Entry(*shown, k);
      if (!picture || !picture->sprite) continue;
      // Compares the sprite objects themselves, so the listener must hold the same sprite that
      // FillSlot put into the picture; an equal name is not enough.
      if (picture->sprite != s) {
        if (num == 3) Log::Info("Sprite Not equal");
        continue;
      }
      if (num == 3) {
        Log::Info("Sprite equal");
        Log::Info("Destroy: " + (b ? b->gameObject()->name : std::string()));
      }
      (*slots)[k] = nullptr;
      picture->sprite = nullptr;
      picture->color.a = 0;
      if (ch) ch->isEquiped = false;
      if (b) Destroy(b->gameObject());
      if (currentChoicesHover) Whiten(currentChoicesHover->GetComponent<Image>());
    }
    // The check mark goes off only when a slot of its own kind is open again.
    if (num == 0 && !IsSoldierFull() && soldiersCheckFull) soldiersCheckFull->setEnabled(false);
    if (num == 3 && !IsUpgradesFull() && upgradesCheckFull) upgradesCheckFull->setEnabled(false);
  }
  if (startBattleButton) startBattleButton->interactable = false;
}
