// The battle statistics, the honor points they are worth, and the results
// screen with its cards, unlocks, payment, save and count-up.
#include <gtest/gtest.h>

#include "control/MouseController.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "forces/Unit.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"
#include "src/battle/BattleFixture.h"

using namespace engine;

namespace {

// A battle with a progress store, a unit bar and the results screen.
struct ResultsFixture : BattleFixture {
  // These pointers borrow objects made in Configure; the fixture frees none of them itself.
  ItemManager* store = nullptr;
  MouseController* bar = nullptr;
  GameObject* results = nullptr;
  Transform* cards = nullptr;
  Text* honor = nullptr;
  Text* waves = nullptr;
  Text* kills = nullptr;
  Text* losses = nullptr;

  // Needs core to exist already, because its last lines hand the finished screen objects to core's
  // fields.
  void Configure() override {
    GameObject* im = GameObject::Create("ItemManager");
    im->tag = "ItemManager";
    store = im->AddComponent<ItemManager>();
    GameObject* mc = GameObject::Create("MouseController");
    mc->tag = "MouseController";
    bar = mc->AddComponent<MouseController>();

    GameObject* canvas = GameObject::Create("ResultsCanvas");
    canvas->AddComponent<Canvas>();
    results = GameObject::Create("ResultsRoot");
    results->transform()->SetParent(canvas->transform(), false);
    // Starts hidden, so a test can tell that ShowUpgradesDetails is what switched it on.
    results->SetActive(false);
    GameObject* grid = GameObject::Create("Cards");
    grid->transform()->SetParent(results->transform(), false);
    RectTransform::Ensure(grid);
    cards = grid->transform();
    honor = MakeText("Honor");
    // A marker value: if it is still there later, the count-up has never written to this text.
    honor->text = "scene";
    waves = MakeText("Waves");
    kills = MakeText("Kills");
    losses = MakeText("Losses");
    core->restartButton = results;
    core->upgradesUnlockedTransform = cards;
    core->honorPointText = honor;
    core->waveReachedText = waves;
    core->enemyKilledText = kills;
    core->AlliedKilledText = losses;
  }

  // Catalogue entry `index` named `name`, with five meta upgrades "Up1".."Up5",
  // `allKills` lifetime kills and a unit template of kind `kind`.
  GameObject* AddKind(size_t index, const std::string& name, int allKills, UnitWeapon kind) {
    // Both lists only grow, so kinds may be added in any order. The reference to the entry is
    // taken after the resize, which could otherwise leave it dangling.
    if (store->items.size() <= index) store->items.resize(index + 1);
    ItemManager::MainItem& item = store->items[index];
    item.name = name;
    item.allKills = allKills;
    // Replaces whatever the entry held with five fresh upgrades, so a test starts from default
    // ownership flags.
    item.secondaryItems.assign(5, {});
    for (int j = 0; j < 5; ++j) item.secondaryItems[j].name = "Up" + std::to_string(j + 1);
    GameObject* t = GameObject::Create(name + "Template");
    t->SetActive(false);
    Unit* u = t->AddComponent<Unit>();
    // The weapon kind links the unit to its battle count: Bazooka here goes with
    // Core::unitsKills["Bazooka"]. The catalogue name is a separate link, and unitName becomes the
    // name of the card object.
    u->unitWeapon = kind;
    u->unitName = name + "Unit";
    if (bar->allUnits.size() <= index) bar->allUnits.resize(index + 1);
    // The template sits at the same index as its catalogue entry; the two lists have to stay
    // parallel.
    bar->allUnits[index] = t;
    return t;
  }

  // An upgrade counts as owned when status is set and available is cleared; either flag alone is
  // not enough.
  std::vector<bool> Owned(size_t index) const {
    std::vector<bool> out;
    for (auto& s : store->items[index].secondaryItems) out.push_back(s.status && !s.available);
    return out;
  }

  static std::string Key(Transform* card, const char* path) {
    Transform* t = card->Find(path);
    auto* binder = t ? t->gameObject()->GetComponent<TextLocaliserUI>() : nullptr;
    return binder ? binder->localisedString.key : "<none>";
  }
  static std::string Shown(Transform* card, const char* path) {
    Transform* t = card->Find(path);
    auto* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Has no null checks, unlike the two helpers above: the card must have Bar/Fill with an Image.
  static Image* Fill(Transform* card) { return card->Find("Bar/Fill")->gameObject()->GetComponent<Image>(); }

  // Reads the file on disk rather than the store, so it proves that the payment was written.
  // Without a save file it returns -1, which no expected total equals.
  int SavedHonorPoints() const {
    auto text = Files::ReadAll(data / "save.txt");
    if (!text) return -1;
    return ParseJson(*text, "save.txt")["mainHonorPoints"].get<int>();
  }
};

TEST_F(ResultsFixture, StatisticsCountEveryCallAndTheWaveSetsTheHonorWeight) {
  // The arguments are kills, own losses, coins, honor and wave. Ten calls with 7 coins each must
  // give 70, so calls within one frame may not be merged.
  for (int i = 0; i < 10; ++i) Core::UpdateGameStatus(1, 0, 7, 99, 0);  // ten kills in one frame
  Core::UpdateGameStatus(0, 1, 0, 0, 0);
  Core::UpdateGameStatus(0, 0, 0, 0, 3);
  EXPECT_EQ(core->enemyUnitsKilled, 10);
  EXPECT_EQ(core->coinsCollected, 70);
  EXPECT_EQ(core->alliedUnitKilled, 1);
  EXPECT_EQ(core->waveReached, 3);
  EXPECT_EQ(core->hpGain, 300 + 1 * 3);  // the honor argument is never used

  struct Case {
    int wave, weight;
  };
  // One loss stays on the books throughout, so hpGain minus the health of 300 is the weight
  // itself. Up to wave 12 the weight is the wave number; in the later cases it is a third of it,
  // rounded down: 13 gives 4, 20 gives 6 and 40 gives 13.
  for (Case c : {Case{12, 12}, Case{13, 4}, Case{20, 6}, Case{40, 13}}) {
    Core::UpdateGameStatus(0, 0, 0, 0, c.wave);
    EXPECT_EQ(core->hpGain, 300 + c.weight) << "wave " << c.wave;
  }
}

// The worked example: base shown at 40, three units lost, wave 20.
TEST_F(ResultsFixture, AWonBattlePaysFiftyEightShowsSixtyAndSavesWhatItPaid) {
  store->mainHonorPoints = 100;
  // Set before the statistics calls, since hpGain is checked straight after them: 40 + 3 losses *
  // weight 6 = 58.
  core->coreHealth = 40;
  for (int i = 0; i < 3; ++i) Core::UpdateGameStatus(0, 1, 0, 0, 0);
  Core::UpdateGameStatus(0, 0, 0, 0, 20);
  // These calls pass wave 0, yet the weight stays at 6 and the screen later shows 20: a zero wave
  // leaves the one reached before.
  for (int i = 0; i < 12; ++i) Core::UpdateGameStatus(1, 0, 10, 0, 0);
  ASSERT_EQ(core->hpGain, 58);

  core->ShowUpgradesDetails();
  EXPECT_TRUE(rt.LogContains("game win"));
  EXPECT_EQ(store->mainHonorPoints, 158);
  EXPECT_EQ(SavedHonorPoints(), 158);
  EXPECT_TRUE(results->activeSelf());

  // The first frame shows one step of each count: 5 for honor, kills and losses, but 1 for waves.
  rt.Step();
  EXPECT_EQ(honor->text, "5");
  EXPECT_EQ(waves->text, "1");
  EXPECT_EQ(kills->text, "5");
  EXPECT_EQ(losses->text, "5");
  // Makes 26 frames in total, enough for the slowest count: waves need 20 steps of 1, honor 12
  // steps of 5. Twelve kills run 5, 10, 15 and stop there.
  rt.Run(25);
  EXPECT_EQ(honor->text, "60");  // steps of 5 overshoot
  EXPECT_EQ(waves->text, "20");
  EXPECT_EQ(kills->text, "15");
  EXPECT_EQ(losses->text, "5");

  core->ShowUpgradesDetails();  // a second end of the battle pays nothing more
  EXPECT_EQ(store->mainHonorPoints, 158);
}

TEST_F(ResultsFixture, ANegativeHonorTotalPaysNothingAndLeavesTheText) {
  core->coreHealth = -200;
  Core::UpdateGameStatus(0, 1, 0, 0, 2);
  // At wave 2 the weight is 2, so one loss lifts -200 to just -198.
  ASSERT_EQ(core->hpGain, -198);
  core->ShowUpgradesDetails();
  EXPECT_FALSE(rt.LogContains("game win"));
  EXPECT_EQ(store->mainHonorPoints, 0);
  rt.Run(3);
  EXPECT_EQ(honor->text, "scene");
}

// One row of the table: the kills before and during the battle, and what the card and the
// catalogue must show afterwards.
struct CardCase {
  const char* label;
  const char* name;
  int lifetime, battle;
  const char* caption;        // key of the caption's binder
  std::vector<bool> owned;    // meta upgrades owned afterwards
  float target;               // the fraction the bar counts up to
  const char* extra;          // the upgrade name or the kill count shown
};

class CardTest : public ResultsFixture, public ::testing::WithParamInterface<CardCase> {};

// The threshold is picked from the lifetime kills before the battle. From 55 kills the Bazooka
// aims at level two, so ending at 155 still grants two levels, although a unit that starts at 155
// already aims at level four. Reaching a threshold grants the lower levels along with it.
TEST_P(CardTest, KillsAgainstTheNextThresholdUnlockAtMostTheNextLevel) {
  const CardCase& c = GetParam();
  // Index 2 leaves two blank entries in front, so the card has to find its own row.
  GameObject* t = AddKind(2, c.name, c.lifetime, UnitWeapon::Bazooka);
  Core::unitsKills["Bazooka"] = c.battle;
  bar->units = {t};
  core->ShowUpgradesDetails();

  ASSERT_EQ(cards->childCount(), 1);
  Transform* card = cards->GetChild(0);
  EXPECT_EQ(card->gameObject()->name, std::string(c.name) + "Unit");
  EXPECT_EQ(Key(card, "Bar/Caption"), c.caption);
  EXPECT_EQ(Owned(2), c.owned);
  // The battle's kills join the lifetime count whether or not they unlocked anything.
  EXPECT_EQ(store->items[2].allKills, c.lifetime + c.battle);
  const std::string caption = c.caption;
  if (caption == "new_upgrade!") {
    EXPECT_EQ(Shown(card, "Bar/Upgrade"), c.extra);
  } else if (caption == "next_upgrade") {
    EXPECT_EQ(Shown(card, "Bar/Caption/Count"), c.extra);
  }

  // The bar stops at the first step of 0.01 at or above its target.
  Image* fill = Fill(card);
  // No frame has run yet, so the bar is still empty. The 120 frames below cover the 100 steps of
  // 0.01 that a full bar needs.
  EXPECT_EQ(fill->fillAmount, 0);
  rt.Run(120);
  // The small tolerance absorbs float error from adding up steps; the upper bound allows one step
  // too far, as when 74/75 = 0.987 stops at 0.99.
  EXPECT_GE(fill->fillAmount, c.target - 1e-4f);
  EXPECT_LT(fill->fillAmount, c.target + 0.0101f);
}

// Five flags to match the five upgrades AddKind creates, since vectors of different length never
// compare equal.
const std::vector<bool> none(5, false);
// Test names come from the label because gtest rejects names with spaces, such as "M2 Mortar".
// With every level owned there is no fraction to show: the bar stays at 0 without kills and fills
// completely after one.
INSTANTIATE_TEST_SUITE_P(
    Table, CardTest,
    ::testing::Values(
        CardCase{"FirstLevel", "Bazooka", 40, 15, "new_upgrade!", {true, false, false, false, false}, 1, "Up1"},
        CardCase{"TwoLevels", "Bazooka", 55, 30, "new_upgrade!", {true, true, false, false, false}, 1, "Up2"},
        CardCase{"StillTwoLevels", "Bazooka", 55, 100, "new_upgrade!", {true, true, false, false, false}, 1, "Up2"},
        CardCase{"AimsAtLevelFour", "Bazooka", 155, 30, "next_upgrade", none, 185 / 200.f, "185/200"},
        CardCase{"FourLevelsTogether", "Bazooka", 155, 45, "new_upgrade!", {true, true, true, true, false}, 1, "Up4"},
        CardCase{"FullyUpgradedNoKills", "Bazooka", 350, 0, "fully_upgraded", std::vector<bool>(5, true), 0, ""},
        CardCase{"FullyUpgradedAKill", "Bazooka", 350, 1, "fully_upgraded", std::vector<bool>(5, true), 1, ""},
        // A real fraction: 45 of 50, not 0.
        CardCase{"PartWay", "Bazooka", 40, 5, "next_upgrade", none, 0.9f, "45/50"},
        // Names as a battle reads them back (lower case, no spaces) find their row.
        CardCase{"SavedName", "m2mortar", 40, 15, "new_upgrade!", {true, false, false, false, false}, 1, "Up1"},
        CardCase{"EditorName", "M2 Mortar", 40, 15, "new_upgrade!", {true, false, false, false, false}, 1, "Up1"},
        CardCase{"ArmoredRow", "armored", 70, 4, "next_upgrade", none, 74 / 75.f, "74/75"},
        CardCase{"SniperRow", "sniper", 60, 40, "new_upgrade!", {true, true, false, false, false}, 1, "Up2"},
        CardCase{"OtherRow", "m1", 60, 30, "next_upgrade", none, 0.9f, "90/100"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultsFixture, CardsFillAGridOfThreeInBarOrderAndEachKindPaysOnce) {
  GameObject* a = AddKind(0, "m1", 0, UnitWeapon::M1);
  GameObject* b = AddKind(1, "medic", 0, UnitWeapon::Medic);
  GameObject* c = AddKind(2, "shield", 0, UnitWeapon::Shield);
  // A unit that is in neither list: it gets no card, yet its slot in the bar still uses up a grid
  // cell.
  GameObject* stranger = GameObject::Create("NotInTheCatalogue");
  stranger->SetActive(false);
  stranger->AddComponent<Unit>();
  Core::unitsKills["M1"] = 7;
  auto portrait = Sprite::Create(Texture::Solid(80, 80, Color(0.4f, 0.5f, 0.3f, 1)));
  // One portrait for three kinds, so the second card has no picture and its Image must be switched
  // off.
  bar->allUnitsImage = {portrait};
  // The rifleman twice: the second slot takes a cell but adds no kills.
  bar->units = {a, stranger, b, a, c};
  core->ShowUpgradesDetails();

  ASSERT_EQ(cards->childCount(), 3);
  // Slot i lies in column i % 3 and row i / 3, with columns 538 apart and rows 90. The medic in
  // slot 2 lands at 2 * 538 + 22, and the shield in slot 4 at column 1 of row 1.
  auto at = [&](int i) { return cards->GetChild(i)->gameObject()->GetComponent<RectTransform>()->anchoredPosition; };
  EXPECT_EQ(at(0), Vec2(22, 0));
  EXPECT_EQ(at(1), Vec2(2 * 538 + 22, 0));
  EXPECT_EQ(at(2), Vec2(538 + 22, -90));
  // Counting the repeated slot as well would give 14.
  EXPECT_EQ(store->items[0].allKills, 7);
  Image* first = cards->GetChild(0)->Find("Picture")->gameObject()->GetComponent<Image>();
  EXPECT_EQ(first->sprite, portrait);
  EXPECT_EQ(first->rectTransform()->sizeDelta, Vec2(80, 80));
  EXPECT_FALSE(cards->GetChild(1)->Find("Picture")->gameObject()->GetComponent<Image>()->enabled());
  EXPECT_EQ(Key(cards->GetChild(0), "Bar/Caption/Word"), "kills");
  EXPECT_EQ(Key(cards->GetChild(1), "Bar/Caption/Word"), "heals");
  EXPECT_EQ(Key(cards->GetChild(2), "Bar/Caption/Word"), "");
}

}  // namespace
