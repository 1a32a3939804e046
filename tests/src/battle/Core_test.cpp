/*
 * Drives a small battle frame by frame and checks the rules of the match: base health, end of
 * battle, game speed, freezing and pausing, money, commander points and ability cooldowns. Tests
 * act through calls on core and money or through key presses, then step the runtime, because many
 * effects show only in a later frame. Several values exist twice, a real one that changes at once
 * and a displayed one that follows, and the tests pin down which of them a rule uses. Fixtures
 * that need extra scene objects add them in Configure, before the test body runs.
 */
#include <gtest/gtest.h>

#include "src/battle/BattleFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Quality.h"
#include "engine/ui/CanvasScaler.h"
#include "localisation/TextLocaliserUI.h"

using namespace engine;

namespace {

TEST_F(BattleFixture, StartsAtSpeedOnePointFiveWithFiveHundredCommanderPoints) {
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  EXPECT_EQ(speed->text, "X1.5");
  EXPECT_FLOAT_EQ(core->commanderPoints, 500);
  EXPECT_EQ(Core::instance, core);
  EXPECT_EQ(Core::unitsKills.size(), 19u);
  EXPECT_EQ(Core::unitsKills.count("Bofors40mm"), 1u);
  // The physics step is still 0.02 although the game starts at speed 1.5.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(BattleFixture, BaseDisplayFollowsTheRealHealthOnePointPerFrame) {
  // The real health drops by the full 50 at once; only the displayed coreHealth walks down to it.
  core->StartCoreDamage(50);
  EXPECT_EQ(core->realHealth(), 250);
  rt.Step();
  EXPECT_EQ(core->coreHealth, 299);
  EXPECT_EQ(health->color, Color(1, 0, 0, 1));
  // Percentages are cut, not rounded: 299 of 300 is 99.67 and shows 99.
  EXPECT_EQ(health->text, "99 %");
  rt.Run(49);
  EXPECT_EQ(core->coreHealth, 250);
  // One frame without a change is enough to end the red flash and bring back the normal colour.
  rt.Step();
  EXPECT_EQ(core->coreHealth, 250);
  EXPECT_EQ(health->text, "83 %");
  EXPECT_EQ(health->color, Color(214 / 255.f, 90 / 255.f, 86 / 255.f, 1));
  EXPECT_EQ(health->fontSize, 48);
}

// Base hits and giving up end the battle on the displayed health.
TEST_F(BattleFixture, GameOverIsJudgedOnTheDisplayedHealth) {
  GameObject* results = GameObject::Create("Results");
  results->SetActive(false);
  core->restartButton = results;
  auto* title = GameObject::Create("WinLose")->AddComponent<TextLocaliserUI>();
  core->winLose = title;
  core->StartCoreDamage(400);
  // The damage of 400 already exceeds the base's 300, but the display still reads 1 here, so the
  // battle goes on.
  rt.Run(299);
  EXPECT_FALSE(core->gameEnded);
  rt.Run(2);
  EXPECT_EQ(core->coreHealth, 0);
  EXPECT_TRUE(core->gameEnded);
  EXPECT_TRUE(core->gameIsPause);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(title->localisedString.key, "you_lose");
  EXPECT_TRUE(results->activeSelf());
}

struct EndGameCase {
  int displayed;
  bool ends;
  const char* key;
};
class EndGameTest : public BattleFixture, public ::testing::WithParamInterface<EndGameCase> {};

// The remainder picks the title: 650 leaves -350 and reads as given up, 900 leaves -100 and reads
// as a loss, and 1200 leaves 200, so the battle continues.
TEST_P(EndGameTest, GivingUpTakesAThousandFromTheDisplay) {
  const EndGameCase c = GetParam();
  auto* title = GameObject::Create("WinLose")->AddComponent<TextLocaliserUI>();
  core->winLose = title;
  core->coreHealth = c.displayed;
  core->EndGame();
  // EndGame lowers the display; the verdict is looked for after a frame has run.
  rt.Step();
  EXPECT_EQ(core->gameEnded, c.ends);
  if (c.ends) {
    EXPECT_EQ(core->coreHealth, c.displayed - 1000);
    EXPECT_EQ(title->localisedString.key, c.key);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, EndGameTest,
                         ::testing::Values(EndGameCase{650, true, "game_ended"}, EndGameCase{900, true, "you_lose"},
                                           EndGameCase{1200, false, ""}),
                         [](const auto& info) { return "At" + std::to_string(info.param.displayed); });

TEST_F(BattleFixture, TheSpeedButtonCyclesAndSpeedTextsReadShortest) {
  // From the starting 1.5 the steps of 0.5 go up to 2.5, then wrap round to 1 instead of reaching
  // 3.
  const float expected[] = {2.f, 2.5f, 1.f, 1.5f};
  const char* texts[] = {"X2", "X2.5", "X1", "X1.5"};
  for (int i = 0; i < 4; ++i) {
    core->SpeedUpTime(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), expected[i]);
    EXPECT_EQ(speed->text, texts[i]);
  }
}

TEST_F(BattleFixture, ShiftWithADigitSetsTheSpeedUnlessFrozen) {
  Press(KeyCode::LeftShift);
  Press(KeyCode::Alpha4);
  rt.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.5f);
  // Released before the next digit goes down, so that just one digit is held at a time.
  Release(KeyCode::Alpha4);
  Press(KeyCode::Alpha1);
  rt.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  Release(KeyCode::Alpha1);
  core->PauseTime();  // frozen: Shift+3 does nothing
  Press(KeyCode::Alpha3);
  rt.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  Release(KeyCode::Alpha3);
  Release(KeyCode::LeftShift);
}

TEST_F(BattleFixture, SpaceTogglesTheFreezeFlagsOnlyOutsideTheTutorial) {
  Press(KeyCode::Space);
  rt.Step();
  EXPECT_TRUE(core->stopFire && core->stopMove && core->stopAnimation);
  EXPECT_TRUE(rt.LogContains("Game Paused!"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);  // game time still runs
  Release(KeyCode::Space);
  // A frame with the key up separates the two presses, so the second one counts as new.
  rt.Step();
  Press(KeyCode::Space);
  rt.Step();
  EXPECT_FALSE(core->stopFire || core->stopMove || core->stopAnimation);
  Release(KeyCode::Space);
  rt.Step();
  // Set while nothing is frozen, so a flag that turns on afterwards could only come from this
  // press.
  Prefs::SetString("Tutorial", "true");
  Press(KeyCode::Space);
  rt.Step();
  EXPECT_FALSE(core->stopAnimation);
}

TEST_F(BattleFixture, ThePauseMenuStopsGameTimeThroughTheCanvasStackAndResumeRestoresIt) {
  // Differs from the starting speed, so the last check can tell a restored speed from a reset one.
  core->SpeedUpTime(0.5f);  // x2
  core->PauseGame();
  EXPECT_TRUE(core->gameIsPause);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.f);  // not before the real-time waits
  // Two short real-time frames see the waits through; game time stops once the pause canvas is up.
  rt.Step(0.005f);
  rt.Step(0.02f);
  EXPECT_TRUE(pause->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  core->SpeedUpTime(0.5f);  // refused while paused
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  // Resuming needs no frame: the canvas closes and the speed returns within the call.
  core->ResumeGame();
  EXPECT_FALSE(core->gameIsPause);
  EXPECT_FALSE(pause->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.f);
}

// The factor is a static function of the width alone, so no battle is set up. A width of 1024
// yields 0.
TEST(HudScale, FollowsTheScreenWidthTable) {
  struct Case {
    int width;
    float factor;
  };
  for (Case c : {Case{3840, 2.5f}, Case{2960, 1.9f}, Case{2600, 1.65f}, Case{2160, 1.4f}, Case{2000, 1.2f},
                 Case{1440, 0.9f}, Case{1366, 0.85f}, Case{1280, 0.8f}, Case{1024, 0.f}})
    EXPECT_FLOAT_EQ(Core::CanvasScaleForWidth(c.width), c.factor) << c.width;
}

struct WideScreen : BattleFixture {
  CanvasScaler* scaler = nullptr;
  void Configure() override {
    // Has to come before core sizes the scalers, which then get the table's 1.2 for a width of
    // 2000.
    Quality::SetScreenSize(2000, 1000);
    scaler = GameObject::Create("Hud")->AddComponent<CanvasScaler>();
    core->uiCanvases.push_back(scaler);
  }
};

TEST_F(WideScreen, SizesEveryHudScalerOnce) {
  EXPECT_FLOAT_EQ(scaler->scaleFactor, 1.2f);
  EXPECT_EQ(core->canvasScales, 1);
  // A value core would not choose: if it survives a frame, the sizing is not repeated.
  scaler->scaleFactor = 3;
  rt.Step();
  EXPECT_FLOAT_EQ(scaler->scaleFactor, 3.f);
  // The size is set on Quality itself, not on the fixture, so 2000 x 1000 is not left behind.
  Quality::SetScreenSize(1280, 720);
}

TEST_F(BattleFixture, MoneyCountsUpFiveAFrameAndShowsSpendingAtOnce) {
  money->money = 100;
  money->Add(0);
  // Steps of 5 need 20 frames to show 100, so the display has settled before the next sum.
  rt.Run(30);
  money->Add(3);
  rt.Step();
  // The real sum is 103; the count moves by a whole step and stays at 105 until spending sets it
  // to the exact 53.
  EXPECT_EQ(moneyText->text, "105");
  rt.Run(3);
  EXPECT_EQ(moneyText->text, "105");
  money->Sub(50);
  EXPECT_EQ(moneyText->text, "53");
  // Spending more than there is leaves 0, not a debt.
  money->Sub(300);
  EXPECT_EQ(money->money, 0);
  EXPECT_EQ(moneyText->text, "0");
}

TEST_F(BattleFixture, CommanderPointIncomeFollowsTheWorkedSequence) {
  core->UnitDead();
  core->UnitDead();
  // An enemy brings 30 percent of its price, 120 of 400, and each lost unit 100, hence the 320
  // below.
  core->EnemyDeadCP(400);  // 120
  core->AddPoints();
  EXPECT_FLOAT_EQ(core->commanderPoints, 500 + 320);
  core->UnitDead();
  core->EnemyDeadCP(400);  // counters 3 and 240
  core->AddPoints();       // 320 + 300 + 240 = 860, damped x0.7 to 602
  EXPECT_FLOAT_EQ(core->commanderPoints, 500 + 320 + 602);
  core->AddPoints();  // 602 + 300 + 240 = 1142, damped x0.4 to 456.8
  // Only the whole part of 456.8 is paid out. The counters are not cleared by a payment, and the
  // previous income is carried into the next one.
  EXPECT_FLOAT_EQ(core->commanderPoints, 500 + 320 + 602 + 456);
  EXPECT_EQ(cpText->text, "1878");
  core->StartSubCP(2000);
  // The text shows 1878 - 2000 before the clamp, which waits for the next frame.
  EXPECT_EQ(cpText->text, "-122");
  rt.Step();
  EXPECT_FLOAT_EQ(core->commanderPoints, 0);  // clamped in the next frame
}

struct Abilities : BattleFixture {
  std::vector<Image*> points;
  std::vector<Image*> fills;
  Button* tankButton = nullptr;
  void Configure() override {
    // Prices, cooldowns, points and fills are parallel lists, so slot i must be added to each in
    // the same order.
    core->abilitiesPrices = {100, 200, 300, 800, 1200};
    core->cooldownTimes = {10, 20, 30, 40, 50};
    for (int i = 0; i < 5; ++i) {
      GameObject* group = GameObject::Create("Slot" + std::to_string(i));
      GameObject* button = GameObject::Create("Button");
      button->transform()->SetParent(group->transform());
      // Only the last slot gets a Button, the one that haveTank blocks.
      if (i == 4) tankButton = button->AddComponent<Button>();
      GameObject* point = GameObject::Create("Point");
      point->transform()->SetParent(group->transform());
      points.push_back(point->AddComponent<Image>());
      fills.push_back(GameObject::Create("Fill")->AddComponent<Image>());
      core->abilityGreenPoints.push_back(points.back());
      core->cooldownImages.push_back(fills.back());
    }
  }
};

TEST_F(Abilities, PointsShowWhatTheCommanderPointsAffordAndCooldownsRunInGameTime) {
  // 500 points: the first three slots are affordable.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(points[i]->color, i < 3 ? Color::green() : Color::red()) << i;
  // Keeps the full duration while cooldownTimes counts down; the fill is the ratio of the two, 8.5
  // / 10 = 0.85 after 1.5 s of game time.
  EXPECT_FLOAT_EQ(core->cooldownTimesStatic[0], 10);
  rt.RunFor(1.f, 0.05f);  // 1 s real at x1.5
  EXPECT_NEAR(core->cooldownTimes[0], 8.5f, 0.05f);
  EXPECT_NEAR(fills[0]->fillAmount, 0.85f, 0.01f);
  // Still clickable although its price of 1200 is above the 500 points: the red point does not
  // disable the button.
  EXPECT_TRUE(tankButton->interactable);
  core->haveTank = true;
  rt.Step();
  EXPECT_FALSE(tankButton->interactable);
  core->PauseTime();  // frozen, not stopped: cooldowns still run
  float before = core->cooldownTimes[1];
  rt.Step();
  EXPECT_LT(core->cooldownTimes[1], before);
}

}  // namespace
