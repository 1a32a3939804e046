// The first battle drawn in a real window: map, roads, base and HUD; the
// battle under way with placed units and enemies; the results screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "support/Screenshot.h"

namespace {

// A click at (x, y), origin bottom-left, pressed at frame f.
std::string Click(int f, float x, float y) {
  return std::to_string(f) + " mouse_move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(f) + " mouse_down left\n" + std::to_string(f + 1) + " mouse_up left\n";
}

// The speed button twice, then the anti-aircraft gun and a rifleman put
// beside the roads near the base (positions as laid out at 1280 x 720).
const std::string kDeploy = Click(200, 1040, 650) + Click(210, 1040, 650) + Click(230, 1178, 83) +
                            Click(240, 866, 355) + Click(250, 1051, 163) + Click(270, 1113, 83) +
                            Click(280, 787, 311) + Click(290, 1051, 163);

TEST(BattleSceneScreenshot, ShowsTheGroundTheRoadsTheBaseAndTheHud) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  // Past the curtain, which opens once the pools are built, an entry a step.
  auto shot = Shot(dir, 1, 100, "");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);
  int green = 0, sand = 0, grey = 0, hud = 0;
  for (int y = 80; y < 620; y += 8)
    for (int x = 0; x < 1280; x += 8) {
      Rgb p = At(*shot, x, y);
      if (p.g > p.r + 20 && p.g > p.b + 30) ++green;                         // grass
      if (p.r > 150 && p.g > 130 && p.b > 80 && p.r > p.b + 30) ++sand;       // roads
      if (std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r > 60 && p.r < 140) ++grey;  // bunker
    }
  for (int x = 300; x < 900; x += 10) {
    Rgb p = At(*shot, x, 20);
    if (p.r < 110 && p.g < 120 && p.b < 130) ++hud;  // the dark top bar
  }
  EXPECT_GT(green, 2000);
  EXPECT_GT(sand, 400);
  EXPECT_GT(grey, 40);
  EXPECT_GT(hud, 30);
}

// 4:3 windows: the top bar's health whole in the left corner, the pause
// button whole in the right one, the wave counter clear of the speed button;
// the base in view.
TEST(BattleSceneScreenshot, FourByThreeWindowsShowTheWholeTopBarAndTheBase) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  auto red = [](Rgb p) { return p.r > 200 && p.g < 120 && p.b < 120; };  // the heart and the health
  auto white = [](Rgb p) { return p.r > 215 && p.g > 215 && p.b > 200; };
  auto brown = [](Rgb p) { return p.r > 70 && p.r < 110 && p.g < 70 && p.b < 60; };  // the pause button
  auto green = [](Rgb p) { return p.g > p.r + 15 && p.g > p.b + 15 && p.g < 110; };  // the speed button
  for (auto [width, height] : {std::pair{800, 600}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    TempFolder dir;
    auto shot = Shot(dir, 1, 100, "", width, height);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), width);
    const int band = 36;  // the bar's height at the HUD's scale for these windows
    int redFrom = width, redTo = -1;
    for (int y = 2; y < band; ++y)
      for (int x = 0; x < width; ++x)
        if (red(At(*shot, x, y))) redFrom = std::min(redFrom, x), redTo = std::max(redTo, x);
    EXPECT_GE(redFrom, 4);
    EXPECT_GT(redTo - redFrom, 80) << "no heart and \"100 %\"";  // about 120 pixels
    EXPECT_LT(redTo, width / 3);

    const int row = 20;  // through the middle of the bar's texts
    // The buttons hang below the bar, out of the band at the top that scrolls the view.
    const int buttons = 53;
    int brownTo = -1, greenFrom = width, whiteTo = -1;
    for (int x = 0; x < width; ++x) {
      Rgb p = At(*shot, x, buttons);
      if (brown(p)) brownTo = x;
      if (green(p) && x > width / 2) greenFrom = std::min(greenFrom, x);
    }
    for (int x = width / 2; x < std::min(greenFrom, width - 60); ++x)
      if (white(At(*shot, x, row))) whiteTo = x;
    EXPECT_GT(brownTo, width - 80);
    EXPECT_LT(brownTo, width * 95 / 100);
    EXPECT_LT(greenFrom, width);
    EXPECT_GT(whiteTo, width / 2) << "no wave counter";
    EXPECT_LT(whiteTo, greenFrom - 4) << "the wave counter runs under the speed button";
    // The base's grey walls whole in view, clear of the right edge.
    int walls = 0, atEdge = 0;
    for (int y = height * 3 / 10; y < height * 6 / 10; ++y)
      for (int x = width * 6 / 10; x < width; ++x) {
        Rgb p = At(*shot, x, y);
        if (std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r > 60 && p.r < 140) {
          ++walls;
          atEdge += x >= width - 10;
        }
      }
    EXPECT_GT(walls, 500);
    EXPECT_EQ(atEdge, 0) << "the base is cut off at the right";
    // The bar spans the window.
    for (int x : {1, width - 2}) {
      Rgb p = At(*shot, x, 4);
      EXPECT_TRUE(p.r < 110 && p.g < 120 && p.b < 130) << "column " << x;
    }
  }
}

TEST(BattleSceneScreenshot, MidBattleShowsPlacedUnitsAndEnemiesOnTheRoads) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  auto shot = Shot(dir, 1, 720, kDeploy);
  ASSERT_TRUE(shot);
  // The enemies' field-grey uniforms on the sand of the roads, left of the units.
  int grey = 0;
  for (int y = 150; y < 650; y += 2)
    for (int x = 100; x < 1000; x += 2) {
      Rgb p = At(*shot, x, y);
      grey += p.r < 110 && p.g < 115 && p.b < 110 && std::abs(p.r - p.g) < 18 && p.r > 40;
    }
  // The placed gun's olive paint around the spot it was put on (866, 720 - 355).
  int olive = 0;
  for (int y = 325; y < 405; ++y)
    for (int x = 826; x < 906; ++x) {
      Rgb p = At(*shot, x, y);
      olive += p.g > p.b + 15 && p.r > p.b && p.g < 150 && p.r < 150;
    }
  EXPECT_GT(grey, 20);
  EXPECT_GT(olive, 30);
}

TEST(BattleSceneScreenshot, GivingUpShowsTheResultsScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  // A campaign battle as the menu starts it ("Give up" is refused in the tutorial).
  std::ofstream(dir / "prefs.json") << R"({"Tutorial": "false"})";
  // Deploy, then the pause button and "Give up" in the pause menu.
  auto shot = Shot(dir, 1, 420, kDeploy + Click(330, 1184, 650) + Click(345, 532, 316));
  ASSERT_TRUE(shot);
  // The results panel covers the middle of the screen in dark green with
  // its gold title and numbers.
  int panel = 0, gold = 0;
  for (int y = 60; y < 660; y += 4)
    for (int x = 40; x < 1240; x += 4) {
      Rgb p = At(*shot, x, y);
      panel += p.r < 40 && p.g < 45 && p.b < 40;
      gold += p.r > 200 && p.g > 160 && p.b < 150;
    }
  EXPECT_GT(panel, 20000);
  EXPECT_GT(gold, 100);
}

}  // namespace
