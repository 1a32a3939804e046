// ItemManager's unlock tree: the menu store completes each catalogue card
// (background with its stats hover, unlock button and caption, owned art and
// badge), keeps it in step with the catalogue, and sells entries for honor
// points.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/HoverLocaliserUI.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"
#include "progression/ToolTipItemHover.h"
#include "progression/UnitStatsHover.h"

using namespace engine;

namespace {

// The entry whose button only the hold-the-line director's unlock replaces.
constexpr int kModeEntry = 13;

// Takes channels as 0 to 255 and scales them to the 0 to 1 range of Color: 247 becomes about
// 0.969.
Color Bytes(int r, int g, int b, int a) { return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }

// Null for a null transform or an index outside the children, so CardLayoutOk can probe a card of
// any shape with it. ApplyOwned dereferences the result unchecked for the children that probe has
// covered.
template <class T>
T* ChildComponent(Transform* t, int index) {
  if (!t || index < 0 || index >= t->childCount()) return nullptr;
  return t->GetChild(index)->gameObject()->GetComponent<T>();
}

GameObject* NewWidget(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  RectTransform::Ensure(go);
  go->transform()->SetParent(parent, false);
  go->transform()->setLocalScale(Vec3(1));
  return go;
}

// Reuses the binder already on the object, because ApplyPurchasable asks for the caption's binder
// on every rebuild and a second one would compete for the same text.
TextLocaliserUI* Binder(GameObject* go) {
  auto* b = go->GetComponent<TextLocaliserUI>();
  return b ? b : go->AddComponent<TextLocaliserUI>();
}

// The meta upgrade's background: the first child of its button's parent.
Image* MetaBackground(const SecondaryItem& s) {
  if (!s.button) return nullptr;
  Transform* parent = s.button->transform()->parent();
  return ChildComponent<Image>(parent, 0);
}

}  // namespace

// Safe to run again and again: each purchase ends here. A card is built once, then restyled on
// every pass from the entry's current state, and the save comes last so that it holds the purchase
// just made.
void ItemManager::ReCheckLock() {
  if (!mainHonorPointsText) {
    SaveItems(items);
    return;
  }
  mainHonorPointsText->text = "HP " + std::to_string(mainHonorPoints);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    RectTransform* card = items[i].mainTransfrom.get();
    Transform* t = card ? card->transform() : nullptr;
    // An Image on the last child marks a built card: BuildCard leaves "button 0" there and
    // ApplyOwned the badge, both with an Image. Adding a last child without one would make the
    // next rebuild build the card a second time.
    img = t && t->childCount() > 0 ? ChildComponent<Image>(t, t->childCount() - 1) : nullptr;
    if (card && !img) BuildCard(i);
    if (!CardLayoutOk(i)) continue;
    // Only `available` picks the look: true means still for sale, false is drawn as owned.
    // `status` is not consulted here.
    if (items[i].available) ApplyPurchasable(i);
    else ApplyOwned(i);
  }
  SaveItems(items);
}

// What the rebuild needs of a built card; a card without it is logged once
// and left out, and the rest of the tree still builds and saves.
bool ItemManager::CardLayoutOk(int i) {
  const MainItem& item = items[i];
  const char* missing = nullptr;
  Transform* t = item.mainTransfrom ? item.mainTransfrom->transform() : nullptr;
  // The order matters: each test relies on the ones before it, and GetChild(3) is reached only
  // once child 3 is known to exist. The message names the first part found missing.
  if (!t) missing = "mainTransfrom";
  else if (!ChildComponent<Image>(t, 0)) missing = "its background (child 0)";
  else if (!ChildComponent<Text>(t, 1)) missing = "a title text at child 1";
  else if (!ChildComponent<Image>(t, 3) || !ChildComponent<Image>(t->GetChild(3), 1))
    missing = "a picture frame at child 3 with its picture at child 1";
  else if (!item.button || item.button->transform()->childCount() == 0 ||
           !ChildComponent<Text>(item.button->transform(), 0))
    missing = "an unlock button with its caption";
  if (!missing) return true;
  if (std::find(badCards_.begin(), badCards_.end(), i) == badCards_.end()) {
    badCards_.push_back(i);
    Log::Error("ItemManager: items[" + std::to_string(i) + "] (" + item.name + "): the card has no " + missing +
               "; it is left out of the unlock tree");
  }
  return false;
}

// Needs mainTransfrom to be set, which ReCheckLock checks before the call. It sets only what stays
// fixed; colours, listeners and owned art are left to ApplyPurchasable and ApplyOwned.
void ItemManager::BuildCard(int i) {
  MainItem& item = items[i];
  Transform* card = item.mainTransfrom->transform();

  // 1. The background, with the stats hover; the sides cycle Left, Middle, Right.
  GameObject* bg = NewWidget("Background", card);
  img = bg->AddComponent<Image>();
  auto* hover = bg->AddComponent<UnitStatsHover>();
  hover->toAdd.assign(9, 0);
  hover->unitID = i;
  // The position in the cycle lives in members, so it carries on from card to card: the first four
  // cards built get Left, Middle, Right, Left. MetaHover reads currentSide later in the same loop
  // pass, which gives a card's meta upgrades the side of their card.
  if (stringSides.empty() || stringSides == "Right") {
    stringSides = "Left";
    currentSide = UnitStatsHover::UnitUiSide::Left;
  } else if (stringSides == "Left") {
    stringSides = "Middle";
    currentSide = UnitStatsHover::UnitUiSide::Middle;
  } else {
    stringSides = "Right";
    currentSide = UnitStatsHover::UnitUiSide::Right;
  }
  hover->side = currentSide;

  // 2. Behind everything else on the card.
  img->sprite = mainLockedImg;
  bg->GetComponent<RectTransform>()->anchoredPosition = Vec2(0, 0);
  if (img->sprite) img->SetNativeSize();
  // This also shifts the card's own children up by one: a title at child 0 moves to 1 and a
  // picture frame at child 2 moves to 3, the indices that CardLayoutOk and ApplyOwned use.
  bg->transform()->SetAsFirstSibling();

  // 3. The unlock button at the bottom-right corner.
  GameObject* b0 = NewWidget("button 0", card);
  auto* br = b0->GetComponent<RectTransform>();
  // With anchors and pivot all at (1, 0), a zero position puts the button's own bottom-right
  // corner on the card's.
  br->anchorMin = br->anchorMax = br->pivot = Vec2(1, 0);
  br->anchoredPosition = Vec2(0, 0);
  auto* bi = b0->AddComponent<Image>();
  bi->sprite = unlockButton;
  if (bi->sprite) bi->SetNativeSize();
  item.button = b0->AddComponent<Button>();
  // Must follow SetNativeSize, which would otherwise replace this size with the sprite's.
  if (i == kModeEntry) br->sizeDelta = Vec2(590, 41);

  // 4. Its caption.
  GameObject* b1 = NewWidget("button 1", b0->transform());
  auto* cr = b1->GetComponent<RectTransform>();
  cr->sizeDelta = Vec2(590, 50);
  cr->anchoredPosition = Vec2(0, 0);
  mainBTNText = b1->AddComponent<Text>();
  mainBTNText->font = textFont;
  mainBTNText->fontSize = 42;
  mainBTNText->alignment = TextAnchor::MiddleCenter;
  mainBTNText->color = Bytes(247, 240, 227, 255);

  // 5, 6. The caption's binder: the unlock label and the price, or the mode's unlock.
  TextLocaliserUI* binder = Binder(b1);
  binder->textType = TextLocaliserUI::TextType::UnlockBTN;
  if (i == kModeEntry) {
    mainBTNText->text = "Unlocks at wave 20 HTL mode";
    binder->localisedString = LocalisedString("unlockmode_button");
    // ApplyPurchasable makes this button interactable on each rebuild but does not enable the
    // component again, so the entry stays disabled as far as the tree is concerned.
    item.button->setEnabled(false);
  } else {
    binder->localisedString = LocalisedString("m1_button");
    binder->addString = std::to_string(item.honorPoints) + " HP";
  }
  bg->SetActive(true);
}

// Adds the hover at most once per button, as an existing hover of either kind ends the call. That
// also protects the side: on a later rebuild no card is built and currentSide still belongs to the
// last card that was.
void ItemManager::MetaHover(int i, int j) {
  SecondaryItem& s = items[i].secondaryItems[j];
  if (!s.button) return;
  GameObject* go = s.button->gameObject();
  if (go->GetComponent<ToolTipItemHover>() || go->GetComponent<UnitStatsHover>()) return;
  auto* hover = go->AddComponent<UnitStatsHover>();
  // Text keys count from 1 while j counts from 0: j = 0 of an entry named "A" gives
  // "A_upgrade1_name" and "A_upgrade1_des".
  const std::string n = std::to_string(j + 1);
  hover->toAdd = s.tooAdd;
  hover->upgradeName = items[i].name + "_upgrade" + n + "_name";
  hover->upgradeDes = items[i].name + "_upgrade" + n + "_des";
  hover->unitID = i;
  hover->side = currentSide;
}

// Relies on CardLayoutOk having passed for the button and its caption at child 0.
void ItemManager::ApplyPurchasable(int i) {
  MainItem& item = items[i];
  Button* button = item.button.get();
  button->interactable = true;
  GameObject* caption = button->transform()->GetChild(0)->gameObject();
  TextLocaliserUI* binder = Binder(caption);
  binder->textType = TextLocaliserUI::TextType::UnlockBTN;
  if (i == kModeEntry) {
    binder->localisedString = LocalisedString("unlockmode_button");
  } else {
    binder->localisedString = LocalisedString("m1_button");
    binder->addString = std::to_string(item.honorPoints) + " HP";
  }
  caption->transform()->setLocalScale(Vec3(1));
  if (auto* bi = button->GetComponent<Image>()) bi->color = Color::white();
  button->gameObject()->SetActive(true);
  // Every rebuild comes through here, so without the clearing the listeners would pile up and one
  // click would call UnlockMainItem several times. The listener holds the index, not a reference
  // into `items`, which a reallocation would leave dangling.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this, i] { UnlockMainItem(i); });
  // The tooltip's presence stands for the localiser too: both are added together, once. Disabling
  // the tooltip does not remove it, so this test still finds it on later rebuilds.
  if (!button->GetComponent<ToolTipItemHover>()) {
    auto* tip = button->gameObject()->AddComponent<ToolTipItemHover>();
    tip->SetInfo(item.name, item.honorPoints, item.description);
    auto* keys = button->gameObject()->AddComponent<HoverLocaliserUI>();
    keys->localisedString = {LocalisedString(item.name + "_name"), LocalisedString(item.name + "_des")};
    tip->setEnabled(false);
  }
  for (int j = 0; j < static_cast<int>(item.secondaryItems.size()); ++j) {
    MetaHover(i, j);
    SecondaryItem& s = item.secondaryItems[j];
    if (s.available && s.button) s.button->interactable = true;
  }
}

void ItemManager::ApplyOwned(int i) {
  MainItem& item = items[i];
  Transform* card = item.mainTransfrom->transform();
  ChildComponent<Text>(card, 1)->color = Bytes(174, 160, 114, 255);
  Image* bg = ChildComponent<Image>(card, 0);
  bg->sprite = mainUnlockedImg;
  bg->color = Color::white();
  // Hidden, not destroyed: CardLayoutOk still asks for the button and its caption on every later
  // rebuild.
  item.button->gameObject()->SetActive(false);
  Transform* frame = card->GetChild(3);
  frame->gameObject()->GetComponent<Image>()->sprite = mainUnitBackgroundUnLockedImage;
  // A catalogue longer than the pictures shows no picture.
  if (i < static_cast<int>(unitsWB.size())) ChildComponent<Image>(frame, 1)->sprite = unitsWB[i];

  // The badge, once: a rebuild leaves the card as it was.
  if (!card->Find("EquippedBadge")) {
    GameObject* badge = NewWidget("EquippedBadge", card);
    auto* r = badge->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Vec2(1, 1);
    r->anchoredPosition = Vec2(0, -25);
    auto* bi = badge->AddComponent<Image>();
    bi->sprite = equipedImg;
    bi->raycastTarget = false;
    if (bi->sprite) bi->SetNativeSize();
    GameObject* label = NewWidget("EquippedText", badge->transform());
    auto* lr = label->GetComponent<RectTransform>();
    lr->sizeDelta = Vec2(220, 70);
    lr->anchoredPosition = Vec2(0, 0);
    // Half scale halves what is drawn: the 220 by 70 box covers 110 by 35 units of the badge.
    label->transform()->setLocalScale(Vec3(0.5f, 0.5f, 0.5f));
    auto* lt = label->AddComponent<Text>();
    lt->raycastTarget = false;
    lt->text = "EQUIPPED";
    lt->font = textFont2;
    lt->fontSize = 32;
    lt->alignment = TextAnchor::MiddleCenter;
    lt->color = Color::white();
    auto* binder = label->AddComponent<TextLocaliserUI>();
    binder->textType = TextLocaliserUI::TextType::More;
    binder->localisedString = LocalisedString("equipped");
  }

  for (int j = 0; j < static_cast<int>(item.secondaryItems.size()); ++j) {
    MetaHover(i, j);
    SecondaryItem& s = item.secondaryItems[j];
    if (!s.button) continue;
    if (s.available) {
      s.button->interactable = true;
      s.button->onClick.RemoveAllListeners();
    } else if (s.status) {
      if (Image* back = MetaBackground(s)) back->sprite = upgradeBackgroundUnLockImage;
    }
  }
}

// A price equal to the balance is accepted: 300 points buy an entry of 300 and leave 0. Clearing
// `available` before the rebuild means a repeated call returns at the first check, so the price is
// taken once.
void ItemManager::UnlockMainItem(int index) {
  // Only an entry still to buy is sold.
  if (index < 0 || index >= static_cast<int>(items.size()) || !items[index].available) return;
  MainItem& item = items[index];
  if (mainHonorPoints < item.honorPoints) return;
  mainHonorPoints -= item.honorPoints;
  item.available = false;
  item.status = true;
  if (item.button) item.button->gameObject()->SetActive(false);
  // Opens the chain of meta upgrades; from here UnlockSecondaryItem opens each next one.
  if (!item.secondaryItems.empty()) item.secondaryItems[0].available = true;
  ReCheckLock();
}

void ItemManager::UnlockSecondaryItem(int mainIndex, int secondaryIndex) {
  // Only the meta upgrade that is next to take is sold.
  if (mainIndex < 0 || mainIndex >= static_cast<int>(items.size())) return;
  auto& metas = items[mainIndex].secondaryItems;
  if (secondaryIndex < 0 || secondaryIndex >= static_cast<int>(metas.size()) || !metas[secondaryIndex].available)
    return;
  SecondaryItem& s = metas[secondaryIndex];
  if (mainHonorPoints < s.honorPoints) return;
  mainHonorPoints -= s.honorPoints;
  s.available = false;
  s.status = true;
  // Buying upgrade 1 opens upgrade 2; the last one opens nothing. This keeps the upgrades in list
  // order, as an unopened one is refused above.
  if (secondaryIndex + 1 < static_cast<int>(metas.size())) metas[secondaryIndex + 1].available = true;
  ReCheckLock();
}
