// The commander abilities in the first battle of the game's own content,
// headless, through clicks on the real ability bar, its place button and the
// wire slots, and taps on the field: mines blown by walkers, a bomber run,
// riflemen dropped by parachute, wire slowing enemies, the heavy bomb's blast
// and the light tank on its track. Each ability costs its price once.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "battle/Barbwire.h"
#include "battle/Bomb.h"
#include "battle/BomberPlane.h"
#include "battle/LandingUnit.h"
#include "battle/Mine.h"
#include "battle/TsarPlane.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/platform/Prefs.h"
#include "forces/PatrolingObject.h"
#include "progression/ItemManager.h"
#include "src/battle/BattlePlayer.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct AbilityBattle : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  std::unique_ptr<BattlePlayer> player;
  Core* core = nullptr;

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 0.7f;
    rt.LoadScene(1);
    for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
    player = std::make_unique<BattlePlayer>(rt);
    core = player->core;
    ASSERT_TRUE(player->mc && core);
  }

  GameObject* Widget(const std::string& path) {
    Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  // Level-up cards are taken as they come, before the next click.
  void Click(const std::string& path) {
    player->TakeCards();
    player->pointer.Click(Widget(path));
  }
  void ClickGround(Vec3 at) {
    player->TakeCards();
    player->pointer.ClickAt(Pointer::Screen(at));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(1.f / 30.f);
  }
  // Riflemen beside the roads as the money allows, so that the base holds
  // while the abilities are tried; one try a second of game time.
  void Defend() {
    static const Vec3 spots[] = {{23, 0, 4.5f}, {23, 0, -4.5f}, {13, 0, 6},  {13, 0, -6},  {2, 0, -8},
                                 {30, 0, 13},   {30, 0, -13},   {8, 0, 24},  {8, 0, -24},  {18, 0, 16},
                                 {18, 0, -16},  {-4, 0, -26},   {-22, 0, -10}, {-34, 0, -9}};
    if (Time::timeAsDouble() < nextDefence) return;
    nextDefence = Time::timeAsDouble() + 1;
    while (nextSpot < std::size(spots) && player->Place(0, spots[nextSpot])) ++nextSpot;
  }
  // Runs until `done` holds or `seconds` of game time have passed.
  template <class F>
  bool RunUntil(float seconds, F done) {
    const double end = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() < end && !core->gameEnded) {
      rt.Step(1.f / 30.f);
      player->TakeCards();
      Defend();
      if (done()) return true;
    }
    return done();
  }
  double nextDefence = 0;
  size_t nextSpot = 0;
  bool SlotReady(int i) const { return core->cooldownTimes[i] <= 0; }

  // An ability button clicked, the ground clicked at `at`, the place button
  // clicked: the commander points it cost.
  float Marked(int ability, Vec3 at) {
    Click("AbilityBar/Ability" + std::to_string(ability) + "/Button");
    EXPECT_TRUE(core->PlacementPending()) << ability;
    ClickGround(at);
    Steps(2);
    const float before = core->commanderPoints;
    Click("AbilityBar/PlaceMenu/Place");
    Steps(1);
    EXPECT_FALSE(Widget("AbilityBar/PlaceMenu")->activeSelf()) << ability;
    return before - core->commanderPoints;
  }
  static int Active(const char* name) {
    int n = 0;
    for (GameObject* g : World::instance().AllObjects())
      if (g && g->name == name && g->activeInHierarchy()) ++n;
    return n;
  }
};

TEST_F(AbilityBattle, EveryAbilityWorksThroughTheHudAndCostsItsPriceOnce) {
  player->SpeedUp();
  player->Place(1, {36, 0, 12});
  core->commanderPoints = 3000;
  // Past every cooldown, with the first enemies on their way.
  ASSERT_TRUE(RunUntil(120, [&] { return SlotReady(0) && SlotReady(1) && SlotReady(2) && SlotReady(3) && SlotReady(4); }));
  core->commanderPoints = 3000;

  // The light tank: bought at once and driving its track. It is the bar's
  // tank, paid in money too.
  FindObjectOfType<MoneySystem>()->money += player->mc->SlotPrice(*core->lightTank->GetComponent<Unit>());
  float before = core->commanderPoints;
  Click("AbilityBar/Ability4/Button");
  Steps(1);
  EXPECT_FLOAT_EQ(before - core->commanderPoints, 1200);
  auto* tank = FindObjectOfType<PatrolingObject>();
  ASSERT_NE(tank, nullptr);
  const Vec3 tankStart = tank->transform()->position();

  // Mines on the middle road, ahead of the walkers.
  EXPECT_FLOAT_EQ(Marked(0, Vec3(-22, 0.07f, -2)), 100);
  auto mines = FindObjectsOfType<::Mine>();
  ASSERT_EQ(mines.size(), 3u);
  for (auto* m : mines) EXPECT_TRUE(m->placed);
  std::vector<Ref<::Mine>> armed(mines.begin(), mines.end());

  // The bomber over the upper road; the drop beside the middle one.
  EXPECT_FLOAT_EQ(Marked(2, Vec3(-10, 0.07f, 15)), 300);
  ASSERT_EQ(FindObjectsOfType<BomberPlane>().size(), 1u);
  EXPECT_FLOAT_EQ(Marked(1, Vec3(-4, 0, 9)), 200);
  ASSERT_EQ(FindObjectsOfType<LandingUnit>().size(), 1u);

  // Wire: the slot group, then the slot on the middle road.
  Click("AbilityBar/Ability3/Button");
  Transform* slots = core->WireSlots()->transform();
  ASSERT_TRUE(slots->gameObject()->activeSelf());
  before = core->commanderPoints;
  ClickGround(slots->GetChild(2)->position());
  Steps(1);
  EXPECT_FLOAT_EQ(before - core->commanderPoints, 800);
  ASSERT_EQ(FindObjectsOfType<Barbwire>().size(), 1u);

  // The planes deliver; walkers meet the mines and the wire.
  bool bombsBurst = false, slowed = false, paraShooting = false;
  int paraPlaced = 0, mostParasDown = 0;
  std::map<Unit*, int> fullMagazine;
  RunUntil(150, [&] {
    int spent = 0;
    for (GameObject* g : World::instance().AllObjects())
      if (g && g->name == "Ability_Bomb(Clone)" && !g->activeSelf()) ++spent;
    bombsBurst = bombsBurst || spent > 0;
    for (EnemyUnit* e : FindObjectsOfType<EnemyUnit>())
      if (!e->dead && e->speedTemp > 0 && e->speed < e->speedTemp * 0.75f) slowed = true;
    paraPlaced = 0;
    for (Unit* u : FindObjectsOfType<Unit>()) {
      if (u->gameObject()->name != "Unit_M1_Para(Clone)" || !u->IsPlaced()) continue;
      ++paraPlaced;
      // A landed rifleman has fired once its magazine is below the fullest seen.
      int& full = fullMagazine[u];
      full = std::max(full, u->Magazine());
      paraShooting = paraShooting || u->Magazine() < full;
    }
    mostParasDown = std::max(mostParasDown, paraPlaced);
    const bool minesGone = std::none_of(armed.begin(), armed.end(), [](auto& m) { return static_cast<bool>(m); });
    return bombsBurst && slowed && paraShooting && minesGone && mostParasDown == 3;
  });
  EXPECT_TRUE(bombsBurst);
  EXPECT_TRUE(slowed);
  EXPECT_EQ(mostParasDown, 3);  // all three landed
  EXPECT_TRUE(paraShooting);
  int blown = 0;
  for (auto& m : armed) blown += m ? 0 : 1;
  EXPECT_GE(blown, 1);
  EXPECT_GT(math::Distance(tank->transform()->position(), tankStart), 5.f);

  // The heavy bomb plane, once the mine slot is ready again and a wave's end
  // has paid enough points.
  ASSERT_TRUE(RunUntil(300, [&] { return SlotReady(0) && core->commanderPoints >= 500; }));
  before = core->commanderPoints;
  Click("AbilityBar/Ability5/Button");
  Steps(1);
  EXPECT_FLOAT_EQ(before - core->commanderPoints, 500);
  ASSERT_EQ(FindObjectsOfType<TsarPlane>().size(), 1u);
  ASSERT_TRUE(RunUntil(30, [&] { return player->Logged("Tsar bomb") > 0; }));
  EXPECT_EQ(player->Logged("Droping"), 1);
  EXPECT_EQ(Active("Ability_TsarBlast(Clone)"), 1);
  player->ExpectNoErrors();
}

}  // namespace
