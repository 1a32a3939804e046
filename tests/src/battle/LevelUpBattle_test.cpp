// Level-ups in the first battle of the game's own content, headless, with a
// player who owns the rifleman's first two meta upgrades and has the bazooka
// unlocked (given a stand-in template): riflemen go in through the bar, the
// kills open the panels, and the cards are clicked by pointer.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Templates.h"
#include "engine/platform/Prefs.h"
#include "forces/Grenade.h"
#include "forces/UpgradesManager.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"
#include "src/battle/BattlePlayer.h"
#include "src/battle/LevelUpProgress.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct LevelUpBattle : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  std::unique_ptr<BattlePlayer> player;
  Core* core = nullptr;
  double t = 0;

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 0.7f;
    WriteLevelUpProgress(data);
    rt.LoadScene(1);
    for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
    player = std::make_unique<BattlePlayer>(rt);
    core = player->core;
    ASSERT_TRUE(core && player->mc);
    player->mc->allUnits[1] = Templates::Get("Unit_M1_Para");
  }

  bool Open() const { return core->upgradeUI->activeInHierarchy(); }
  void Step() {
    rt.Step(1.f / 30.f);
    t = Time::timeAsDouble();
  }
  // Riflemen beside the roads, one more whenever the money allows.
  void Reinforce() {
    static const Vec3 spots[] = {{23, 0, 4.5f}, {23, 0, -4.5f}, {13, 0, 6},  {13, 0, -6},  {2, 0, 8},
                                 {2, 0, -8},    {30, 0, 13},    {30, 0, -13}, {-10, 0, 9}, {-10, 0, -8}};
    while (nextSpot < std::size(spots) && player->Place(0, spots[nextSpot])) {
      ++player->riflemen;
      ++nextSpot;
    }
  }
  size_t nextSpot = 0;
  // Steps until the panel opens (true) or the battle ends or `seconds` pass,
  // reinforcing about once a second.
  bool UntilPanel(double seconds, int* grenades = nullptr) {
    const double end = t + seconds;
    double next = t;
    while (!Open() && !core->gameEnded && t < end) {
      Step();
      if (t >= next && !Open()) {
        Reinforce();
        next = t + 1;
      }
      if (grenades) *grenades = std::max(*grenades, static_cast<int>(FindObjectsOfType<Grenade>().size()));
    }
    return Open();
  }
  GameObject* Card(const std::string& title, int child = 3) const {
    Transform* panel = core->upgradeUI->transform();
    for (int i = 0; i < panel->childCount(); ++i) {
      GameObject* c = panel->GetChild(i)->gameObject();
      if (c->transform()->childCount() > child)
        if (auto* l = c->transform()->GetChild(child)->gameObject()->GetComponent<TextLocaliserUI>();
            l && l->localisedString.key == title)
          return c;
    }
    return nullptr;
  }
  // Game time since the panel opened, by the first card's entry clip (0.6 s),
  // which takes its first step in the frame the panel opened.
  float SinceOpened() const {
    Transform* panel = core->upgradeUI->transform();
    auto* anim = panel->childCount() ? panel->GetChild(0)->gameObject()->GetComponent<Animator>() : nullptr;
    return anim ? anim->normalizedTime() * 0.6f : 0.f;
  }
  void UntilRevealed() {
    for (int i = 0; i < 30 && !player->RevealedCard(); ++i) Step();
  }
};

TEST_F(LevelUpBattle, CardsFreezeTheFieldAndBringGrenadesATierTwoCardAndMoney) {
  UpgradesManager* upgrades = player->mc->upgradesManager.get();
  ASSERT_TRUE(upgrades);
  player->SpeedUp();
  if (player->Place(1, {36, 0, 12})) ++player->guns;
  Reinforce();
  ASSERT_GE(player->riflemen, 1);

  // The first level-up: the rifleman's first tier, and the bazooka's card.
  int grenades = 0;
  ASSERT_TRUE(UntilPanel(600, &grenades));
  EXPECT_EQ(grenades, 0);
  ASSERT_NE(Card("bazooka_name"), nullptr);
  GameObject* first = Card("m1_upgrade1_name", 4);
  ASSERT_NE(first, nullptr);
  if (SinceOpened() < 0.18f) {
    EXPECT_FALSE(core->stopMove) << SinceOpened();
  }
  // The clip's time runs up to a frame (0.083 s here) ahead of the freeze's.
  while (SinceOpened() < 0.2f + 0.1f) Step();
  EXPECT_TRUE(core->stopMove && core->stopFire && core->stopAnimation);
  std::vector<std::pair<EnemyUnit*, Vec3>> enemies;
  for (EnemyUnit* e : FindObjectsOfType<EnemyUnit>())
    if (!e->dead) enemies.emplace_back(e, e->transform()->position());
  player->pointer.Click(first);  // not revealed yet: nothing happens
  EXPECT_TRUE(Open());
  UntilRevealed();
  for (auto& [e, at] : enemies) EXPECT_EQ(e->transform()->position(), at) << "the field stands still";
  player->pointer.Click(first);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(upgrades->Owned("M1I0"));
  EXPECT_FALSE(core->stopMove);

  // Grenades from now on; the next panel offers the second tier.
  ASSERT_TRUE(UntilPanel(600, &grenades));
  UntilRevealed();
  GameObject* second = Card("m1_upgrade2_name", 4);
  ASSERT_NE(second, nullptr);
  player->pointer.Click(second);
  EXPECT_TRUE(upgrades->Owned("M1I1"));
  EXPECT_EQ(core->upgradesDictionary["m1"], 1);

  // Later panels: a coin rush when one is offered, else the first passive.
  bool coins = false;
  for (int panel = 0; panel < 8 && !coins && UntilPanel(600, &grenades); ++panel) {
    UntilRevealed();
    if (GameObject* c = Card("coin_rush_passive")) {
      const int before = core->moneySystem->money;
      player->pointer.Click(c);
      EXPECT_EQ(core->moneySystem->money, before + 200);
      coins = true;
    } else {
      ASSERT_TRUE(player->TakeCard());
    }
  }
  EXPECT_TRUE(coins);
  EXPECT_GT(grenades, 0) << "riflemen throw grenades once M1I0 is owned";
  EXPECT_EQ(player->Logged("Game End Un correctlly!"), 0);
  player->ExpectNoErrors();
}

}  // namespace
