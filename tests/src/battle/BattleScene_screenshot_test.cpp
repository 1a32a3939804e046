// The first battle drawn in a real window: map, roads, base and HUD; the
// battle under way with placed units and enemies; the results screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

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
const std::string kDeploy = Click(200, 1096, 693) + Click(210, 1096, 693) + Click(230, 1218, 56) +
                            Click(240, 979, 471) + Click(250, 1091, 136) + Click(270, 1153, 56) +
                            Click(280, 880, 425) + Click(290, 1091, 136);

TEST(BattleSceneScreenshot, ShowsTheGroundTheRoadsTheBaseAndTheHud) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  auto shot = Shot(dir, 1, 60, "");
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
  // The placed gun's olive paint around the spot it was put on (979, 720 - 471).
  int olive = 0;
  for (int y = 210; y < 290; ++y)
    for (int x = 940; x < 1020; ++x) {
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
  auto shot = Shot(dir, 1, 420, kDeploy + Click(330, 1240, 693) + Click(345, 640, 316));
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
