// The unlock tree of the menu's store: the cards it completes, the owned and
// purchasable states, buying with honor points (saved at once), the refused
// purchases and cards without the layout the tree needs.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ToolTipItemHover.h"
#include "progression/UnitStatsHover.h"
#include "src/progression/ProgressFixture.h"

using namespace engine;

namespace {

// The pictures look alike apart from their size, but each call makes a new sprite, so the tests
// can tell them apart by comparing pointers.
std::shared_ptr<Sprite> Picture(int w, int h) {
  return Sprite::Create(Texture::Solid(w, h, Color(0.5f, 0.5f, 0.5f, 1)));
}

// A test gets a catalogue from ToBuy, passes it to Menu, which builds the cards and then the
// store, and then buys through the store. Results are read in three places: the store's fields,
// the objects of the card, and the save file through Saved.
struct TreeTest : ProgressFixture {
  Text* balance = nullptr;
  std::shared_ptr<Sprite> locked = Picture(40, 30), unlocked = Picture(40, 30), frameOwned = Picture(20, 20),
                          metaOwned = Picture(10, 10), badge = Picture(30, 12), unlock = Picture(60, 20);
  // Entry i is the picture of catalogue entry i. Menu adds one for each card and hands the list to
  // the store as unitsWB.
  std::vector<std::shared_ptr<Sprite>> pictures;

  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Ensure(go);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // A card as the tree expects it before its first rebuild: title, spacer,
  // picture frame with its picture, and the meta upgrades (no image last).
  static RectTransform* Card(Canvas* canvas, int i, int metas, std::vector<MainItem>& items) {
    // The tree later puts a background in front as child 0, so the indexes here shift by one: the
    // title moves from 0 to 1 and the frame from 2 to 3. The tests use the shifted indexes, so a
    // child added here breaks them.
    GameObject* card = Child(canvas->gameObject(), "Card" + std::to_string(i));
    Child(card, "Title")->AddComponent<Text>();
    Child(card, "Spacer");
    GameObject* frame = Child(card, "Frame");
    frame->AddComponent<Image>();
    // Takes index 0 in the frame so that the picture is child 1, where the tests look for it.
    Child(frame, "Rim")->AddComponent<Image>();
    Child(frame, "Picture")->AddComponent<Image>();
    GameObject* list = Child(card, "SecondaryItems");
    for (int j = 0; j < metas; ++j) {
      GameObject* meta = Child(list, "Meta" + std::to_string(j));
      // Must stay the first child of the meta object: its sprite shows whether the upgrade is
      // owned, and a test reaches it from the button through the parent.
      Child(meta, "Back")->AddComponent<Image>();
      GameObject* b = Child(meta, "Button");
      b->AddComponent<Image>();
      // The button is written back into the caller's list, which is why items is a reference;
      // items[i] must already hold at least metas secondary items.
      items[i].secondaryItems[j].button = b->AddComponent<Button>();
      // Switched off here, so a button that is interactable later was made so by the tree.
      items[i].secondaryItems[j].button->interactable = false;
    }
    return card->GetComponent<RectTransform>();
  }

  // A menu store over `items`, each with a card; entry i of `owned` owns it.
  // `edit` may change the cards before the store is made.
  ItemManager* Menu(std::vector<MainItem> items, int honor,
                    const std::function<void(Canvas*, std::vector<MainItem>&)>& edit = {}) {
    // The captions are compared as English text, so the language is set before anything is built.
    LocalisationSystem::language = LocalisationSystem::oldLang = LocalisationSystem::Language::English;
    Canvas* canvas = GameObject::Create("Tree")->AddComponent<Canvas>();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      items[i].mainTransfrom = Card(canvas, i, static_cast<int>(items[i].secondaryItems.size()), items);
      pictures.push_back(Picture(16, 16));
    }
    // Runs once the cards and pictures exist but before the store gets them, so an edit can swap a
    // card's transform or shorten pictures.
    if (edit) edit(canvas, items);
    balance = Child(canvas->gameObject(), "Balance")->AddComponent<Text>();
    // The callback is kept in a member and outlives this call, so honor is captured by copy. It
    // must be set before MakeStore, and it reads balance and pictures when it runs, not now.
    configure = [this, honor](ItemManager& s) {
      s.mainHonorPointsText = balance;
      s.mainHonorPoints = honor;
      s.mainLockedImg = locked;
      s.mainUnlockedImg = unlocked;
      s.mainUnitBackgroundUnLockedImage = frameOwned;
      s.upgradeBackgroundUnLockImage = metaOwned;
      s.equipedImg = badge;
      s.unlockButton = unlock;
      s.unitsWB = pictures;
    };
    // The list is moved away here; from now on the entries are reached through store->items.
    ItemManager* store = MakeStore(false, std::move(items));
    rt.Step();
    return store;
  }
  // Entry i purchasable (status false, available true) at 100 * i.
  static std::vector<MainItem> ToBuy(int entries, int metas) {
    // At 100 * i entry 0 costs nothing, entry 1 costs 100 and entry 2 costs 200, the prices the
    // purchase tests count on.
    auto items = Catalogue(entries, metas);
    for (auto& e : items) e.available = true;
    return items;
  }
  static Transform* CardOf(ItemManager* s, int i) { return s->items[i].mainTransfrom->transform(); }
  // Valid once the tree has built the card; before that child 0 is the title, which has no image.
  static Image* Background(ItemManager* s, int i) {
    return CardOf(s, i)->GetChild(0)->gameObject()->GetComponent<Image>();
  }
  // Parses the file afresh on each call, so a result kept from before a purchase does not change
  // with it.
  Json Saved() const { return Json::parse(Read(SavePath())); }
};

TEST_F(TreeTest, CardsGetTheirBackgroundButtonAndCaptionWithSidesInTurn) {
  ItemManager* store = Menu(ToBuy(15, 1), 250);
  EXPECT_EQ(balance->text, "HP 250");
  // The sides repeat in threes, so entry 3 is back at Left. The last of 15 cards has index 14, and
  // 14 % 3 = 2 gives Right.
  const UnitStatsHover::UnitUiSide want[] = {UnitStatsHover::UnitUiSide::Left, UnitStatsHover::UnitUiSide::Middle,
                                             UnitStatsHover::UnitUiSide::Right, UnitStatsHover::UnitUiSide::Left};
  for (int i = 0; i < 4; ++i) {
    auto* hover = CardOf(store, i)->GetChild(0)->gameObject()->GetComponent<UnitStatsHover>();
    ASSERT_TRUE(hover) << i;
    EXPECT_EQ(hover->side, want[i]) << i;
    EXPECT_EQ(hover->unitID, i);
    EXPECT_EQ(hover->toAdd, std::vector<int>(9, 0));
    EXPECT_EQ(Background(store, i)->sprite, locked);
  }
  EXPECT_EQ(store->stringSides, "Right");  // 15 cards: ..., Middle, Right
  Button* b = store->items[2].button.get();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->gameObject()->name, "button 0");
  EXPECT_TRUE(b->interactable && b->enabled() && b->gameObject()->activeSelf());
  Text* caption = b->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
  // The price follows the word with no space between: entry 2 at 100 * 2 gives "Unlock200 HP".
  EXPECT_EQ(caption->text, "Unlock200 HP");
  EXPECT_EQ(caption->fontSize, 42);
  // The unlock button's tooltip is there but switched off.
  auto* tip = b->GetComponent<ToolTipItemHover>();
  ASSERT_TRUE(tip);
  EXPECT_FALSE(tip->enabled());
  // Entry 13 is granted by the hold-the-line mode, never bought here.
  Button* mode = store->items[13].button.get();
  EXPECT_FALSE(mode->enabled());
  EXPECT_EQ(mode->GetComponent<RectTransform>()->sizeDelta, Vec2(590, 41));
  EXPECT_EQ(mode->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text,
            "Unlocks at wave 20 HTL mode");
  // Meta-upgrade buttons get a stats hover with their bonuses and keys.
  auto* meta = store->items[2].secondaryItems[0].button->GetComponent<UnitStatsHover>();
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->toAdd, (std::vector<int>{2, 0}));
  EXPECT_EQ(meta->upgradeName, "Unit 2_upgrade1_name");
  EXPECT_EQ(meta->upgradeDes, "Unit 2_upgrade1_des");
  EXPECT_EQ(meta->side, UnitStatsHover::UnitUiSide::Right);

  // A second and third rebuild change nothing.
  const int children = CardOf(store, 0)->childCount();
  store->LoadDefault();
  store->LoadDefault();
  EXPECT_EQ(CardOf(store, 0)->childCount(), children);
  EXPECT_EQ(store->stringSides, "Right");
  EXPECT_EQ(store->items[2].button->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text,
            "Unlock200 HP");
}

TEST_F(TreeTest, BuyingAtTheExactPriceLeavesNothingAndSavesTheOwnedCard) {
  ItemManager* store = Menu(ToBuy(3, 3), 200);
  // Kept to show below that the purchase itself wrote the file.
  const std::string before = Read(SavePath());

  store->UnlockMainItem(2);  // 200
  EXPECT_EQ(store->mainHonorPoints, 0);
  EXPECT_EQ(balance->text, "HP 0");
  Json saved = Saved();
  EXPECT_EQ(saved["mainHonorPoints"].get<int>(), 0);
  // A purchase flips both flags of the entry, status on and available off, and opens the first
  // upgrade tier. All three must be in the file straight away, without a separate save.
  EXPECT_TRUE(saved["infos"][2]["status"].get<bool>());
  EXPECT_FALSE(saved["infos"][2]["available"].get<bool>());
  EXPECT_TRUE(saved["infos"][2]["secondaryInformation"][0]["available"].get<bool>());

  // The owned card.
  Transform* card = CardOf(store, 2);
  // Child 1 is the title, pushed back by the background.
  EXPECT_EQ(card->GetChild(1)->gameObject()->GetComponent<Text>()->color, Color(174 / 255.f, 160 / 255.f, 114 / 255.f, 1));
  EXPECT_EQ(Background(store, 2)->sprite, unlocked);
  EXPECT_FALSE(store->items[2].button->gameObject()->activeSelf());
  EXPECT_EQ(card->GetChild(3)->gameObject()->GetComponent<Image>()->sprite, frameOwned);
  EXPECT_EQ(card->GetChild(3)->GetChild(1)->gameObject()->GetComponent<Image>()->sprite, pictures[2]);
  Transform* badgeGo = card->Find("EquippedBadge");
  ASSERT_TRUE(badgeGo);
  EXPECT_EQ(badgeGo->gameObject()->GetComponent<Image>()->sprite, badge);
  EXPECT_EQ(badgeGo->gameObject()->GetComponent<RectTransform>()->anchoredPosition, Vec2(0, -25));
  // The badge's label gets its text during a frame, so it can't be checked right after the
  // purchase.
  rt.Step();
  EXPECT_EQ(badgeGo->Find("EquippedText")->gameObject()->GetComponent<Text>()->text, "Equipped");
  // Its next tier is clickable, with no handler of its own.
  EXPECT_TRUE(store->items[2].secondaryItems[0].button->interactable);
  EXPECT_FALSE(store->items[2].secondaryItems[1].button->interactable);

  // One short, or an entry owned already: nothing happens, nothing is written.
  const std::string after = Read(SavePath());
  EXPECT_NE(after, before);
  store->UnlockMainItem(1);  // 100 > 0
  // Raised so that the refusals below can't be put down to a lack of points. The 1000 does not
  // reach the file either, because a refused purchase doesn't save.
  store->mainHonorPoints = 1000;
  store->UnlockMainItem(2);  // owned
  store->UnlockMainItem(-1);
  // The list has three entries, so 3 is the first index past the end.
  store->UnlockMainItem(3);
  EXPECT_EQ(store->mainHonorPoints, 1000);
  EXPECT_EQ(Read(SavePath()), after);
  EXPECT_EQ(CardOf(store, 2)->childCount(), card->childCount());
}

TEST_F(TreeTest, OnlyTheNextMetaUpgradeIsSoldAndOwnedOnesShowTheirArt) {
  auto items = ToBuy(2, 3);
  items[1].available = false;  // both flags false: drawn owned
  // The three tiers are now in three states: 0 owned, 1 next for sale, 2 not yet open.
  items[1].secondaryItems[0].status = true;
  items[1].secondaryItems[1].available = true;
  items[1].secondaryItems[0].honorPoints = 10;
  items[1].secondaryItems[1].honorPoints = 30;
  ItemManager* store = Menu(items, 100);
  // Goes from the button up to its meta object and down to that object's first child, the back
  // image.
  auto back = [&](int j) {
    return store->items[1].secondaryItems[j].button->transform()->parent()->GetChild(0)->gameObject()->GetComponent<Image>();
  };
  EXPECT_FALSE(store->items[1].button->gameObject()->activeSelf());
  EXPECT_EQ(back(0)->sprite, metaOwned);
  EXPECT_EQ(back(1)->sprite, nullptr);
  EXPECT_TRUE(store->items[1].secondaryItems[1].button->interactable);

  store->UnlockSecondaryItem(1, 0);  // owned already
  store->UnlockSecondaryItem(1, 2);  // not next
  // Tier 7 and, below, entry 5 lie outside their lists and must be ignored like the tiers that are
  // not for sale.
  store->UnlockSecondaryItem(1, 7);
  store->UnlockSecondaryItem(5, 0);
  EXPECT_EQ(store->mainHonorPoints, 100);
  store->UnlockSecondaryItem(1, 1);
  // Tier 1 costs 30, so 100 becomes 70; the refused calls before it took nothing. Buying it also
  // makes tier 2 the next one for sale.
  EXPECT_EQ(store->mainHonorPoints, 70);
  EXPECT_TRUE(store->items[1].secondaryItems[1].status);
  EXPECT_TRUE(store->items[1].secondaryItems[2].available);
  EXPECT_EQ(back(1)->sprite, metaOwned);
  EXPECT_TRUE(Saved()["infos"][1]["secondaryInformation"][1]["status"].get<bool>());
}

TEST_F(TreeTest, ACardWithoutItsLayoutIsLoggedOnceAndTheRestBuildsAndSaves) {
  auto items = ToBuy(3, 1);
  // With status false as well, this card is drawn owned, so its picture is looked up in the list
  // that the edit below makes too short.
  items[2].available = false;
  ItemManager* store = Menu(items, 0, [this](Canvas* canvas, std::vector<MainItem>& list) {
    GameObject* bare = Child(canvas->gameObject(), "Bare");  // no picture frame
    Child(bare, "Title")->AddComponent<Text>();
    Child(bare, "List");
    // Replaces the full card that Menu built for entry 1, so the tree meets two children where it
    // expects a frame and a list after the title.
    list[1].mainTransfrom = bare->GetComponent<RectTransform>();
    pictures.resize(2);  // a short list of pictures: entry 2 shows none
  });
  // With the build in Menu the tree meets the bad card three times, yet the log may hold one error
  // for it.
  store->LoadDefault();
  store->LoadDefault();
  int logged = 0;
  for (auto& l : rt.log())
    if (l.kind == LogKind::Error && l.message.find("items[1]") != std::string::npos) ++logged;
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(Background(store, 2)->sprite, unlocked);
  EXPECT_EQ(CardOf(store, 2)->GetChild(3)->GetChild(1)->gameObject()->GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(Background(store, 0)->sprite, locked);
  // Entry 2 comes after the bad card; finding its flag in the file shows that neither the build
  // nor the save stopped at entry 1.
  EXPECT_TRUE(Saved()["infos"][2]["status"].is_boolean());
}

}  // namespace
