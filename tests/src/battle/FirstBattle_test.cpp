// The first battle of the game's own content played from its first
// countdown to the end, headless, through scripted touches and clicks on the
// real unit bar, put button and speed button.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/WaveSpawner.h"
#include "engine/platform/Prefs.h"
#include "localisation/TextLocaliserUI.h"
#include "progression/ItemManager.h"
#include "src/battle/BattlePlayer.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct FirstBattle : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  std::unique_ptr<BattlePlayer> player;
  WaveSpawner* director = nullptr;

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 0.7f;
    rt.LoadScene(1);
    // The pools fill and the curtain slides away.
    for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
    player = std::make_unique<BattlePlayer>(rt);
    director = FindObjectOfType<WaveSpawner>();
    ASSERT_TRUE(player->mc && player->core && director);
  }
};

TEST_F(FirstBattle, RiflemenAndAnAntiAircraftGunHoldTheRoadsAndWin) {
  player->SpeedUp();
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.5f);
  player->DefendAndPlay(900);

  Core* core = player->core;
  EXPECT_EQ(player->guns, 1);
  EXPECT_GE(player->riflemen, 4);
  EXPECT_GE(player->cardsTaken, 3) << "level-up cards taken on the way";
  EXPECT_TRUE(core->gameEnded);
  EXPECT_GE(core->coreHealth, 1);
  EXPECT_EQ(director->state, WaveSpawner::SpawnState::STOP);
  EXPECT_EQ(director->nextWave + 1, static_cast<int>(director->waves.size()));
  EXPECT_EQ(player->Logged("game win"), 1);
  EXPECT_TRUE(player->ResultsShown());
  EXPECT_EQ(Time::timeScale(), 0);
  player->ExpectNoErrors();
}

TEST_F(FirstBattle, WithNobodyPlacedTheEnemiesTakeTheBase) {
  player->SpeedUp();
  player->PlayUntilTheEnd(1500, [] {});

  Core* core = player->core;
  EXPECT_TRUE(core->gameEnded);
  EXPECT_LT(core->coreHealth, 1);
  EXPECT_EQ(player->Logged("game win"), 0);
  EXPECT_EQ(core->winLose->localisedString.key, "you_lose");
  EXPECT_TRUE(player->ResultsShown());
  EXPECT_GE(director->totalEnemyInstantiate, 4);
  player->ExpectNoErrors();
}

}  // namespace
