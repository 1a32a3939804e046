// The main menu and its loading screen drawn in a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Screenshot.h"

namespace {

bool Gold(Rgb p) { return p.r > 200 && p.g > 170 && p.b > 90 && p.b < 170; }

TEST(MainMenuScreenshot, ShowsTheTitleTheButtonsAndTheBannerThenTheReadyLoadingScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder menuDir;
  auto menu = Shot(menuDir, 0, 120, "");
  ASSERT_TRUE(menu);
  int title = 0, play = 0, banner = 0;
  for (int y = 40; y < 120; y += 2)
    for (int x = 60; x < 600; x += 2) title += Gold(At(*menu, x, y));
  for (int x = 90; x < 370; x += 4) {
    Rgb p = At(*menu, x, 320);  // the play button's amber
    play += p.r > 120 && p.r < 170 && p.g > 90 && p.g < 130 && p.b < 70;
  }
  for (int y = 30; y < 190; y += 4)
    for (int x = 690; x < 960; x += 4) {
      Rgb p = At(*menu, x, y);  // the first slide: a beach under a pale sky
      banner += p.b > 110 || (p.r > 150 && p.g > 130);
    }
  EXPECT_GT(title, 1500);
  EXPECT_GT(play, 50);
  EXPECT_GT(banner, 1500);

  // Play, a difficulty, the map tile, Next, a soldier (a double tap), Start battle: the loading screen
  // holds at its ready prompt with the bar full.
  TempFolder loadDir;
  auto loading = Shot(loadDir, 0, 90,
                      "10 mouse_move 230 380\n10 mouse_down left\n11 mouse_up left\n"
                      "20 mouse_move 230 310\n20 mouse_down left\n21 mouse_up left\n"
                      "40 mouse_move 640 370\n40 mouse_down left\n41 mouse_up left\n"
                      "50 mouse_move 1110 70\n50 mouse_down left\n51 mouse_up left\n"
                      "55 mouse_move 165 480\n55 mouse_down left\n56 mouse_up left\n57 mouse_down left\n"
                      "58 mouse_up left\n"
                      "60 mouse_move 640 150\n60 mouse_down left\n61 mouse_up left\n");
  ASSERT_TRUE(loading);
  int bar = 0, key = 0;
  for (int x = 290; x < 990; x += 5) bar += Gold(At(*loading, x, 640));
  for (int y = 310; y < 350; y += 2)
    for (int x = 510; x < 600; x += 2) {
      Rgb p = At(*loading, x, y);  // the key cap of the ready artwork
      key += p.r > 200 && p.g > 190 && p.b > 150;
    }
  EXPECT_GT(bar, 120);
  EXPECT_GT(key, 300);
  EXPECT_LT(Gold(At(*loading, 80, 80)) + Gold(At(*loading, 300, 90)), 2);  // the menu's title is gone
}

}  // namespace
