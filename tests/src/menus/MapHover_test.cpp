// The map tiles: a click chooses the level, a double click opens the loadout
// or, past the menu's own maps, starts the battle at once.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "menus/MainMenu_TimeSlowDown.h"
#include "src/menus/MenuFixture.h"

using namespace engine;

namespace {

// The tiles sit 200 units left and right of the canvas centre, so the centre at x 640 gives the
// pointer positions 440 and 840. The level selection starts disabled in the base fixture and has
// to be enabled here for its tiles to be clicked.
struct TileFixture : MenuFixture {
  const Vec2 one{440, 360}, five{840, 360};
  void Configure() override { select->setEnabled(true); }
  // One tap takes two steps, one with the button down and one for its release, so the presses of
  // two taps in a row are two steps apart.
  void Tap(Vec2 at) {
    Click(at);
    rt.Step();
    Release();
  }
};

TEST_F(TileFixture, AClickChoosesTheLevelAndFadesInOnlyThatTilesHighlight) {
  rt.Run(30);  // well past the double-click window of the menu's start
  // Made opaque first, so that the zero alpha checked below can only come from the click on the
  // other tile.
  tileFive->HighlightPicture()->color = Color(1, 1, 1, 1);
  Tap(one);
  EXPECT_EQ(Prefs::GetInt("Map"), 1);
  EXPECT_TRUE(next->interactable);
  EXPECT_EQ(tileFive->HighlightPicture()->color.a, 0);
  std::vector<float> alphas;
  for (int i = 0; i < 30; ++i) {  // 0.05 s of game time per step
    float a = tileOne->HighlightPicture()->color.a;
    // Only changes are recorded, so a finished fade adds no more entries. Seven values from 0.05
    // to 0.95 make six rises of 0.15.
    if (alphas.empty() || alphas.back() != a) alphas.push_back(a);
    rt.Step();
  }
  ASSERT_EQ(alphas.size(), 7u);
  EXPECT_FLOAT_EQ(alphas.front(), 0.05f);
  EXPECT_NEAR(alphas.back(), 0.95f, 1e-5f);
  EXPECT_EQ(tileOne->HighlightCaption()->color, tileOne->HighlightPicture()->color);
  EXPECT_TRUE(stack->equipedCanvass.empty());
}

TEST_F(TileFixture, ADoubleClickOnAMenuMapOpensTheLoadout) {
  rt.Run(30);
  Tap(one);
  Tap(one);
  ASSERT_EQ(stack->equipedCanvass.size(), 1u);
  EXPECT_EQ(stack->equipedCanvass[0].get(), loadout);
  rt.Run(2);
  EXPECT_TRUE(loadout->enabled());
  EXPECT_FALSE(loadingScreen->activeSelf());
}

TEST_F(TileFixture, ADoubleClickPastTheMenusMapsStartsTheBattleAndMayWipeTheBalance) {
  store->mainHonorPoints = 300;
  store->removeAllHPAfterStart = true;
  rt.Run(30);
  Tap(five);
  Tap(five);
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_EQ(store->mainHonorPoints, 0);
  EXPECT_TRUE(Files::Exists(data / "save.txt"));
  Input::Enqueue(InputEvent::KeyDown(KeyCode::Return));
  rt.Run(25);
  EXPECT_NE(GameObject::Find("Level5Marker"), nullptr);
  Input::Enqueue(InputEvent::KeyUp(KeyCode::Return));
}

TEST_F(TileFixture, TwoClicksFurtherApartThanTheWindowAreTwoSingleClicks) {
  rt.Run(30);
  Tap(one);
  // The second press now comes 14 steps after the first instead of 2.
  rt.Run(12);  // 0.2 s
  Tap(one);
  EXPECT_TRUE(stack->equipedCanvass.empty());
}

TEST(MainMenuSlowMotion, HoldsTheTimeScaleAndShrinksThePhysicsStep) {
  Runtime rt;
  GameObject::Create("Slow")->AddComponent<MainMenu_TimeSlowDown>();
  rt.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.12f);
  // 0.0024 is 0.12 of a 0.02 s physics step.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0024f);
  // A scale set from outside lasts only until the next step, so the component must write its own
  // again and not just once.
  Time::setTimeScale(2);
  rt.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.12f);
}

}  // namespace
