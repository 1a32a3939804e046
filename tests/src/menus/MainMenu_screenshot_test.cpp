// The main menu and its loading screen drawn in a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/Screenshot.h"

namespace {

bool Gold(Rgb p) { return p.r > 200 && p.g > 170 && p.b > 90 && p.b < 170; }

// The first slide's pale sky, sea and sand.
bool Slide(Rgb p) { return p.b > 110 || (p.r > 150 && p.g > 130); }

// Slide pixels in the columns [x0, x1) of the banner's height.
int SlidePixels(const engine::Texture& t, int x0, int x1) {
  int n = 0;
  for (int y = 30; y < 230; y += 2)
    for (int x = x0; x < x1; x += 2) n += Slide(At(t, x, y));
  return n;
}

TEST(MainMenuScreenshot, ShowsTheTitleTheButtonsAndTheBannerThenTheReadyLoadingScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder menuDir;

  std::ofstream(menuDir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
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
    for (int x = 690; x < 960; x += 4) banner += Slide(At(*menu, x, y));  // the first slide: a beach
  EXPECT_GT(title, 1500);
  EXPECT_GT(play, 50);
  EXPECT_GT(banner, 1500);
  // The squad's khaki jackets stand right of the buttons, below the banner.
  auto khaki = [](Rgb p) { return p.r > 140 && p.g > 110 && p.g < 200 && p.b < 140 && p.r > p.b + 50; };
  int squad = 0, left = 0;
  for (int y = 400; y < 640; y += 2) {
    for (int x = 680; x < 1260; x += 2) squad += khaki(At(*menu, x, y));
    for (int x = 0; x < 640; x += 2) left += khaki(At(*menu, x, y));
  }
  EXPECT_GT(squad, 800);
  EXPECT_LT(left, 20);

  // Play, a difficulty, the map tile, Next, a soldier (a double tap), Start battle: the loading screen
  // holds at its ready prompt with the bar full.
  TempFolder loadDir;

  std::ofstream(loadDir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
  auto loading = Shot(loadDir, 0, 90,
                      "10 mouse_move 230 380\n10 mouse_down left\n11 mouse_up left\n"
                      "20 mouse_move 230 310\n20 mouse_down left\n21 mouse_up left\n"
                      "40 mouse_move 640 480\n40 mouse_down left\n41 mouse_up left\n"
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

// A slide on its way in shows only inside the banner's frame (x 676 to 972
// at 1280 x 720), and the settings page's shade dims the whole banner.
TEST(MainMenuScreenshot, TheBannerSlidesInsideItsFrameAndLiesUnderTheSettingsPage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder slidingDir;

  std::ofstream(slidingDir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
  auto sliding = Shot(slidingDir, 0, 40, "");  // the picture is half way in
  ASSERT_TRUE(sliding);
  EXPECT_GT(SlidePixels(*sliding, 964, 972), 40);
  EXPECT_EQ(SlidePixels(*sliding, 976, 1280), 0);

  TempFolder settingsDir;


  std::ofstream(settingsDir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
  auto settings = Shot(settingsDir, 0, 120, "10 mouse_move 230 290\n10 mouse_down left\n11 mouse_up left\n");
  ASSERT_TRUE(settings);
  // Left of the settings' own labels and lists, which stand over the banner's right part.
  EXPECT_LT(SlidePixels(*settings, 684, 720), 50);
  Rgb sky = At(*settings, 800, 60);  // 161, 165, 165 undimmed
  EXPECT_LT(sky.r + sky.g + sky.b, 300);
}

}  // namespace
