// XP, the level-up check and the cards it builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "battle/UpgradeUIEnable.h"
#include "engine/core/Time.h"
#include "menus/DialogueManager.h"
#include "menus/TutorialManager.h"
#include "src/battle/LevelUpFixture.h"

using namespace engine;

namespace {

// A dialogue with sentences to spare, past its wave-starting second step, so
// that each call from the battle moves its counter on.
inline void PrimeDialogue(DialogueManager* d) {
  // The dialogue calls may change the game speed, so the scale read here is put back at the end
  // and the battle runs on at its own pace.
  const float scale = engine::Time::timeScale();
  Dialogue script;
  script.sentences.assign(40, "x");
  d->StartDialogue(script);
  d->DisplayNextSentence();
  d->DisplayNextSentence();
  engine::Time::setTimeScale(scale);
}

// ---- the goal curve ---------------------------------------------------------------

struct GoalCase {
  int nextWave;
  int xpAtCheck;
  int goal;  // after the check
};
class GoalCurve : public LevelUpFixture, public ::testing::WithParamInterface<GoalCase> {};

// The goal is set to 5 so that one addXP call reaches it. The XP is spent to 0, yet all of it
// still raises the new goal: at wave 0, checking with 7 XP instead of 5 gives 11 instead of 9.
TEST_P(GoalCurve, TheNewGoalAddsToTheXpHeldAtTheCheck) {
  const GoalCase c = GetParam();
  director->nextWave = c.nextWave;
  core->xpGaol = 5;
  core->addXP(c.xpAtCheck);
  EXPECT_EQ(core->xpGaol, c.goal);
  EXPECT_EQ(core->xp, 0);
  EXPECT_FLOAT_EQ(xpFill->fillAmount, 0);
  rt.Step(0.02f);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(blur->activeSelf());
  EXPECT_EQ(Cards().size(), 4u);
}

// Goal minus XP is what the wave adds: 4 at nextWave 0, 16 at 3, 10 at 4, 18 at 8, 10 at 9 and 15
// at 14. The rows for 3 and 4, and for 8 and 9, stand on either side of a drop.
INSTANTIATE_TEST_SUITE_P(Table, GoalCurve,
                         ::testing::Values(GoalCase{0, 5, 9}, GoalCase{0, 7, 11}, GoalCase{3, 5, 21},
                                           GoalCase{4, 5, 15}, GoalCase{8, 5, 23}, GoalCase{9, 5, 15},
                                           GoalCase{14, 6, 21}));

// The starting goal is 5, so 3 XP fill 3 / 5 = 0.6 of the bar.
TEST_F(LevelUpFixture, BelowTheGoalTheBarFillsAndNothingOpens) {
  core->addXP(3);
  EXPECT_EQ(core->xp, 3);
  EXPECT_FLOAT_EQ(xpFill->fillAmount, 0.6f);
  EXPECT_FALSE(Open());
  EXPECT_EQ(core->xpGaol, 5);
}

TEST_F(LevelUpFixture, InDebugModeKillsChangeNeitherXpNorTheBar) {
  core->debugMode = true;
  xpFill->fillAmount = 0.25f;
  core->addXP(50);
  EXPECT_EQ(core->xp, 0);
  EXPECT_FLOAT_EQ(xpFill->fillAmount, 0.25f);
  EXPECT_FALSE(Open());
}

// The winning kill pays XP after the battle has ended: no panel over the
// results, and a goal of 0 left behind shows a full bar.
TEST_F(LevelUpFixture, NoLevelUpOnceTheBattleHasEnded) {
  core->gameEnded = true;
  // Nine XP is above the goal of 5, so gameEnded is what holds the panel back.
  core->addXP(9);
  EXPECT_FALSE(Open());
  EXPECT_EQ(core->xpGaol, 5);
  EXPECT_FALSE(core->stopFire);
  core->xpGaol = 0;
  core->addXP(1);
  EXPECT_FLOAT_EQ(xpFill->fillAmount, 1);
}

TEST_F(LevelUpFixture, TheLevelUpFreezesAfterAFifthOfASecondAndLocksTheSpeedButton) {
  ReachGoal();
  EXPECT_FALSE(speedButton->interactable);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_TRUE(panel->GetComponent<AudioSource>()->enabled());
  // Nine frames make 0.18 s, still short of the freeze; two more make 0.22 s and pass it.
  rt.Run(9, 0.02f);
  EXPECT_FALSE(core->stopFire);
  rt.Run(2, 0.02f);
  EXPECT_TRUE(Frozen());
}

TEST_F(LevelUpFixture, ASecondLevelUpBeforeTheClickRebuildsThePanel) {
  LevelUp();
  std::vector<GameObject*> first = Cards();
  LevelUp();
  const std::vector<GameObject*> second = Cards();
  ASSERT_EQ(second.size(), 4u);
  // The old cards are compared by address and not followed, so it does not matter whether they
  // have been destroyed.
  for (GameObject* c : first) EXPECT_EQ(std::count(second.begin(), second.end(), c), 0);
}

// ---- the plan ------------------------------------------------------------------------

TEST(CardPlan, EveryCellOfThePlan) {
  using P = Core::CardPlan;
  // Each cell lists units, upgrades and passives and adds up to four, the number of cards on a
  // full panel. D and H belong to the row; the column picks W and A from the arrays below.
  struct Row {
    int D, H;
    P cells[5];  // A = 0, A = 1, A >= 2 with W <= 1, W = 2, W >= 3
  };
  const Row rows[] = {
      {0, 3, {{0, 0, 4}, {0, 1, 3}, {0, 1, 3}, {0, 2, 2}, {0, 2, 2}}},
      {1, 7, {{1, 0, 3}, {1, 1, 2}, {1, 1, 2}, {1, 2, 1}, {1, 2, 1}}},
      {1, 8, {{0, 0, 4}, {0, 1, 3}, {0, 2, 2}, {0, 1, 3}, {0, 3, 1}}},
      {2, 5, {{2, 0, 2}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}}},
      {3, 6, {{1, 0, 3}, {1, 1, 2}, {0, 1, 3}, {1, 2, 1}, {1, 2, 1}}},
      {2, 9, {{0, 0, 4}, {0, 1, 3}, {0, 1, 3}, {0, 2, 2}, {0, 3, 1}}},
  };
  // The two arrays are read in pairs: column 4 is A = 2 with W = 3, so the row D = 1, H = 8 calls
  // Plan(1, 8, 3, 2) and expects 0 units, 3 upgrades and 1 passive.
  const int A[5] = {0, 1, 2, 5, 2}, W[5] = {0, 0, 1, 2, 3};
  for (const Row& r : rows)
    for (int col = 0; col < 5; ++col) {
      const P got = Core::Plan(r.D, r.H, W[col], A[col]);
      EXPECT_EQ(got, r.cells[col]) << "D " << r.D << " H " << r.H << " column " << col << ": " << got.units << "/"
                                   << got.upgrades << "/" << got.passives;
    }
  EXPECT_EQ(Core::Plan(2, 7, 0, 0), Core::Plan(2, 7, 0, -3)) << "a negative count reads as 0";
  EXPECT_EQ(Core::Plan(1, 2, 1, -1), (P{1, 0, 3}));
}

// ---- the candidate lists ---------------------------------------------------------------

struct UnitsWithUpgrades : LevelUpFixture {
  void Configure() override {
    Unlock(0, {0});
    Unlock(10, {0});
  }
};

// A unit kind whose every unlocked meta upgrade was taken counts in H, not in W.
TEST_F(UnitsWithUpgrades, AKindWhoseUpgradesAreAllTakenIsNoUpgradeCandidate) {
  // Entry 10 has no other unlocked tier, so after this the rifleman is the one kind left to draw
  // an upgrade for.
  items->soldierUpgradeEquiped[10].soldierUpgrade[0].equiped = true;
  ReachGoal();
  // The upgrade card took the rifleman out of the lists.
  ASSERT_EQ(Cards().size(), 4u);
  EXPECT_EQ(Titles()[0], "M1_name");
  EXPECT_EQ(Kind(Cards()[0]), "upgrade");
  EXPECT_EQ(core->unitHave, (std::vector<int>{10}));
  EXPECT_TRUE(core->unitHaveUpgrade.empty());
}

struct HealthCase {
  int health;
  size_t leftOver;  // passives left on the list after four cards
};
class HealingOffer : public LevelUpFixture, public ::testing::WithParamInterface<HealthCase> {
  void Configure() override { startHealth = GetParam().health; }
};

// Nothing is unlocked beyond the starting units, so all four slots go to passives. The limit is
// exclusive: at exactly 500 the bandage is already left out.
TEST_P(HealingOffer, TheBandageIsOfferedOnlyBelowFiveHundred) {
  LevelUp();
  ASSERT_EQ(Cards().size(), 4u);
  std::set<std::string> titles;
  for (GameObject* c : Cards()) {
    EXPECT_EQ(Kind(c), "passive");
    titles.insert(Title(c));
  }
  EXPECT_EQ(titles.size(), 4u) << "four different passives";
  EXPECT_EQ(core->passvieList.size(), GetParam().leftOver);
  // At 499 the bandage is one of five candidates for four cards and may be the one left over, so
  // the test can demand its absence at 500 but not its presence below.
  if (GetParam().health >= 500) {
    EXPECT_EQ(titles.count("healing_bandage_passive"), 0u);
  }
}

// Below the limit five passives are listed and four are drawn, leaving 1; at 500 the list holds
// four and ends empty.
INSTANTIATE_TEST_SUITE_P(Table, HealingOffer, ::testing::Values(HealthCase{499, 1}, HealthCase{500, 0}));

// ---- the fill loop and its guard ----------------------------------------------------------

TEST_F(LevelUpFixture, ARefusedMedicCostsOnePassAndThePanelStillHasFourCards) {
  Unlock(5);
  LevelUp();  // plan 1 / 0 / 3; the medic is struck before the first wave
  ASSERT_EQ(Cards().size(), 4u);
  // Once the medic is struck the planned unit slot has no candidate left, so a passive takes it: 3
  // + 1 = 4.
  for (GameObject* c : Cards()) EXPECT_EQ(Kind(c), "passive");
  EXPECT_EQ(Logged("Game End Un correctlly!"), 0);
  EXPECT_EQ(core->setsCounter, 0);
}

TEST_F(LevelUpFixture, TwoRefusedUnitCardsEndTheBattleThroughTheGuard) {
  Unlock(5);
  Unlock(2);
  // Changing the weapon makes entry 2 a medic as well: the refusal goes by unitWeapon, not by the
  // catalogue index.
  kinds[2]->GetComponent<Unit>()->unitWeapon = UnitWeapon::Medic;
  LevelUp();  // plan 2 / 0 / 2: both medics struck, then passives in the unit slots
  const std::vector<std::string> lines = {
      "Game End Un correctlly!",
      "unitHave.Count: 2, Unit Dont Have Count: 0, allAvaliabeUpgrade: 0, unitHaveUpgrade.Count: 0",
      "AFTER LOOP unit: 0, upgrade: 0, passive: 1",
      "LOOP STUCK! ...... unitPerc: 0 , upgradePerc: 0 , passivePerc: 1"};
  for (const auto& l : lines) EXPECT_EQ(Logged(l), 1) << l;
  // The guard stops the loop with one passive still owed, as "passive: 1" in the log says, so the
  // panel shows 4 - 1 = 3 cards.
  EXPECT_EQ(Cards().size(), 3u);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(core->gameEnded) << "the battle is given up";
}

// An unlocked kind whose template is not built yet is left out of the lists:
// it neither counts nor is drawn, and it is reported once.
TEST_F(LevelUpFixture, AnUnlockedKindWithoutATemplateIsLeftOut) {
  Unlock(1);
  Unlock(3);
  mc->allUnits[1] = nullptr;
  // Two level-ups, so that a report made for every panel would be counted twice below.
  LevelUp();
  LevelUp();
  EXPECT_EQ(core->unitDontHave, std::vector<int>{}) << "entry 3 was taken by the unit card";
  int reported = 0;
  for (auto& l : rt.log()) reported += l.message.find("catalogue entry 1 has no unit template") != std::string::npos;
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(Logged("Game End Un correctlly!"), 0);
  EXPECT_EQ(Title(Cards()[0]), "MG_name");
}

// ---- the builders ---------------------------------------------------------------------------

struct OneUnitBar : LevelUpFixture {
  void Configure() override {
    mc->allUnits[10] = nullptr;  // the gun is refused: the bar holds the rifleman only
    // Unlocked in the order 7, 3 so that cards sorted by index can be told from cards in unlock
    // order.
    Unlock(7);
    Unlock(3);
  }
};

TEST_F(OneUnitBar, TheUnitCardOffersTheLowestIndexNotInTheBar) {
  ASSERT_EQ(mc->units.size(), 1u);
  LevelUp();  // plan 2 / 0 / 2
  ASSERT_EQ(Cards().size(), 4u);
  EXPECT_EQ(Title(Cards()[0]), "MG_name");
  EXPECT_EQ(Key(Cards()[0], 1), "MG_special");
  EXPECT_EQ(Title(Cards()[1]), "M2 Mortar_name");
  EXPECT_EQ(Kind(Cards()[2]), "passive");
  Click(Cards()[0]);
  EXPECT_TRUE(InBar(3));
}

struct UpgradeCase {
  const char* name;
  std::vector<int> unlocked;  // meta upgrades of the rifleman
  int dictionary;             // -1: not yet in it
  const char* upgradeName;    // "" when no card is made
  const char* smallText;
  const char* log;
};
class UpgradeCard : public LevelUpFixture, public ::testing::WithParamInterface<UpgradeCase> {
  void Configure() override {
    for (int t : GetParam().unlocked) items->items[0].secondaryItems[t].status = true;
  }
};

// In the fallback row tiers 0 and 2 are unlocked and tier 0 is taken. The next tier, 1, is locked,
// so the card offers the first tier again and its small text reads "1".
TEST_P(UpgradeCard, TheNextTierOrTheFallbackOrNothing) {
  const UpgradeCase c = GetParam();
  // A value of 0 means the first tier has been taken, which is not the same as having no entry, so
  // -1 leaves the dictionary untouched.
  if (c.dictionary >= 0) core->upgradesDictionary["M1"] = c.dictionary;
  LevelUp();
  GameObject* card = nullptr;
  for (GameObject* g : Cards())
    if (Kind(g) == "upgrade") card = g;
  if (!*c.upgradeName) {
    EXPECT_EQ(card, nullptr) << c.name;
    EXPECT_EQ(Logged(c.log), 1) << c.name;
    return;
  }
  ASSERT_NE(card, nullptr) << c.name;
  EXPECT_EQ(Title(card), "M1_name");
  EXPECT_EQ(Key(card, 4), c.upgradeName) << c.name;
  // "M1_upgrade" has 10 characters, so this takes the single digit after it: "M1_upgrade2_name"
  // gives "2" and the description key "M1_upgrade2_des". Tiers count from 0 in the data but from 1
  // in these keys.
  const std::string t = std::string(c.upgradeName).substr(std::string("M1_upgrade").size(), 1);
  EXPECT_EQ(Key(card, 1), "M1_upgrade" + t + "_des");
  EXPECT_EQ(card->transform()->GetChild(3)->GetChild(0)->gameObject()->GetComponent<Text>()->text, c.smallText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeCard,
    ::testing::Values(UpgradeCase{"first tier", {0}, -1, "M1_upgrade1_name", "", ""},
                      UpgradeCase{"second tier", {0, 1}, 0, "M1_upgrade2_name", "", ""},
                      UpgradeCase{"fallback", {0, 2}, 0, "M1_upgrade1_name", "1", ""},
                      UpgradeCase{"first locked, not taken yet", {2}, -1, "", "", "false 4"},
                      UpgradeCase{"first locked, taken before", {2}, 0, "", "", "false 3"}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts letters, digits and underscores in these names, so "first locked, not
      // taken yet" becomes "first_locked__not_taken_yet". The cast is needed because isalnum is
      // undefined for negative char values.
      std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return n;
    });

// Row D = 1, H >= 8, W <= 1 asks two upgrade cards of one candidate: the
// second finds the list empty and makes no card.
struct CrowdedBar : LevelUpFixture {
  void Configure() override {
    Unlock(0, {0, 1});
    for (int k : {1, 2, 3, 4, 6, 7}) Unlock(k);
    // Entry 9 is unlocked but stays out of the bar, which gives the D = 1 of the row.
    Unlock(9);
  }
};

TEST_F(CrowdedBar, ASecondUpgradeCardWithNoCandidateLeftIsNoCard) {
  for (int k : {1, 2, 3, 4, 6, 7}) mc->EquipNewUnit(k);
  // The two starting units and these six make the 8 that the row asks for.
  ASSERT_EQ(mc->units.size(), 8u);
  ASSERT_GE(items->allAvaliabeUpgrade, 2);
  LevelUp();  // plan 0 / 2 / 2
  ASSERT_EQ(Cards().size(), 3u);
  EXPECT_EQ(Kind(Cards()[0]), "upgrade");
  EXPECT_EQ(Kind(Cards()[1]), "passive");
  EXPECT_EQ(Logged("Game End Un correctlly!"), 0);
}

// ---- the reveal --------------------------------------------------------------------------------

TEST_F(LevelUpFixture, TheCardsAreRevealedAtZeroPointFourTwoSecondsOfTheirSlide) {
  ReachGoal();
  rt.Run(2, 0.02f);
  for (GameObject* c : Cards()) {
    EXPECT_FALSE(ButtonOf(c)->enabled());
    for (Text* t : c->GetComponentsInChildren<Text>(true))
      if (t->GetComponent<TextLocaliserUI>()) {
        EXPECT_FALSE(t->enabled()) << t->gameObject()->name;
      }
  }
  rt.Run(18, 0.02f);  // 0.40 s
  for (GameObject* c : Cards()) EXPECT_FALSE(ButtonOf(c)->enabled());
  rt.Run(3, 0.02f);  // 0.46 s
  for (GameObject* c : Cards()) {
    EXPECT_TRUE(ButtonOf(c)->enabled());
    EXPECT_TRUE(c->GetComponent<UpgradeUIEnable>()->mask->activeSelf());
    EXPECT_EQ(c->GetComponent<UpgradeUIEnable>()->lastOne, c == Cards().back());
  }
  // 2 + 18 + 3 + 52 = 75 frames of 0.02 s since the goal was reached.
  rt.Run(52, 0.02f);  // 1.50 s
  for (GameObject* c : Cards()) {
    // An upgrade card has one localised text more than the others, the upgrade's own name in child
    // 4.
    EXPECT_EQ(c->GetComponent<UpgradeUIEnable>()->textsToEnable.size(), Kind(c) == "upgrade" ? 3u : 2u);
    for (const Ref<Text>& t : c->GetComponent<UpgradeUIEnable>()->textsToEnable) {
      EXPECT_TRUE(t->enabled());
      EXPECT_EQ(t->color, Color(146 / 255.f, 131 / 255.f, 73 / 255.f, 1));
    }
  }
}

// ---- hold-the-line ---------------------------------------------------------------------------------

struct HoldTheLine : LevelUpFixture {
  Core::GameMode Mode() const override { return Core::GameMode::HoldTheLine; }
};

// The check is called directly with no XP earned, and XP and goal must both come out unchanged.
// The second round runs in the same battle with one owned upgrade, whose card takes the place of
// one passive: 1 + 3.
TEST_F(HoldTheLine, EveryRoundStartOpensAPanelWhateverTheXp) {
  for (int owned : {0, 1}) {
    items->allAvaliabeUpgrade = owned;
    if (owned) Unlock(12, {0});
    core->CheckForStes();
    rt.Step(0.02f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(core->xpGaol, 5);
    EXPECT_EQ(core->xp, 0);
    int upgradeCards = 0, passiveCards = 0;
    for (GameObject* c : Cards()) (Kind(c) == "upgrade" ? upgradeCards : passiveCards) += 1;
    EXPECT_EQ(upgradeCards, owned) << owned;
    EXPECT_EQ(passiveCards, 4 - owned) << owned;
  }
}

// ---- the tutorial --------------------------------------------------------------------------------------

struct TutorialLevelUps : LevelUpFixture {
  const char* Tutorial() const override { return "true"; }
  DialogueManager* dialogue = nullptr;
  void Configure() override {
    mc->EquipNewUnit(0);  // the script gives the rifleman
    GameObject* g = GameObject::Create("Tutorial");
    dialogue = g->AddComponent<DialogueManager>();
    g->AddComponent<TutorialManager>()->dialogueManager = dialogue;
  }
  // The script's level-up: the goal is set to the XP held.
  void ScriptLevelUp() {
    // With the goal equal to the XP held the check passes without a kill, even at 0 XP.
    core->xpGaol = core->xp;
    core->CheckForStes();
    rt.Step(0.02f);
  }
  std::vector<GameObject*> Clickable() const {
    std::vector<GameObject*> out;
    for (GameObject* c : Cards())
      if (ButtonOf(c)->interactable) out.push_back(c);
    return out;
  }
};

TEST_F(TutorialLevelUps, KillsFillTheBarButNeverOpenAPanel) {
  core->addXP(7);
  EXPECT_EQ(core->xp, 7);
  // 7 / 5 = 1.4: the fill is not cut off at 1.
  EXPECT_FLOAT_EQ(xpFill->fillAmount, 1.4f);
  EXPECT_FALSE(Open());
}

// The fixed panels: the medic, then the sniper (whose placements move the
// script on), then the rifleman's first upgrade, then the paratroopers.
TEST_F(TutorialLevelUps, EachFixedPanelHasOneClickableCard) {
  struct Panel {
    const char* title;
    const char* kind;
  };
  const Panel panels[] = {{"Medic_name", "unit"}, {"Sniper_name", "unit"}, {"M1_name", "upgrade"},
                          {"airborn_passive", "passive"}};
  // Primed once for all the panels: the loop compares the counter before and after each click,
  // which needs sentences left to move on to.
  PrimeDialogue(dialogue);
  for (const Panel& p : panels) {
    ScriptLevelUp();
    ASSERT_EQ(Clickable().size(), 1u) << p.title;
    EXPECT_EQ(Title(Clickable()[0]), p.title);
    EXPECT_EQ(Kind(Clickable()[0]), p.kind);
    EXPECT_FALSE(core->stopFire) << "the script does the freezing";
    const int step = dialogue->DialogCounter(), before = money->money;
    Click(Clickable()[0]);
    EXPECT_GT(dialogue->DialogCounter(), step) << p.title;
    EXPECT_EQ(money->money, before + (std::string(p.kind) == "unit" ? 210 : 0)) << p.title;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  }
  EXPECT_TRUE(InBar(5));
  EXPECT_TRUE(InBar(2));
  EXPECT_TRUE(upgrades->upgradesDic["M1I0"]);
  // The click lowers the count with no floor at 0, so code that reads it has to accept a negative
  // number, as Core::Plan does.
  EXPECT_EQ(items->allAvaliabeUpgrade, -1) << "the tier was not owned";
  EXPECT_TRUE(items->soldierUpgradeEquiped[0].soldierUpgrade[0].equiped);
  // A fifth level-up has no fixed panel left, so its cards take no clicks.
  ScriptLevelUp();
  EXPECT_TRUE(Clickable().empty()) << "later panels";
}

}  // namespace
