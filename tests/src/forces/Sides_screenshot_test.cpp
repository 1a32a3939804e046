// The first battle at 1280 x 720 with riflemen of both sides in view: each
// side wears colours the other never does (docs/looks.md), and the enemies'
// health bars are wide enough to read. (A program of its own: the battle's
// screenshot program already spends most of its time budget.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Screenshot.h"

namespace {

// A click at (x, y), origin bottom-left, pressed at frame f.
std::string Click(int f, float x, float y) {
  return std::to_string(f) + " mouse_move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(f) + " mouse_down left\n" + std::to_string(f + 1) + " mouse_up left\n";
}

struct Spot {
  int x, y;  // from the top left
};

// The speed button twice, the anti-aircraft gun and a rifleman put beside
// the roads near the base, each by its slot, a tap and the put button.
const std::string kDeploy = Click(200, 1040, 650) + Click(210, 1040, 650) + Click(230, 1178, 83) +
                            Click(240, 866, 355) + Click(250, 1051, 163) + Click(270, 1113, 83) +
                            Click(280, 787, 311) + Click(290, 1051, 163);
const Spot kGun{866, 720 - 355}, kRifleman{787, 720 - 311};

// The player's blue sash and team band.
bool PlayerBlue(Rgb p) { return p.b > 150 && p.b > p.r + 90 && p.b > p.g + 60; }
// The enemies' cool field grey and their dark helmets: blue at least as
// strong as red, never the warm greys of sand, shadows and the player's khaki.
bool EnemyGrey(Rgb p) {
  return p.b >= p.r && p.b - p.r <= 40 && std::abs(p.g - p.r) <= 25 && p.r >= 35 && p.r <= 170 && p.g <= p.b + 5;
}
// A health bar: its red fill and its near-black background.
bool BarRed(Rgb p) { return p.r > 180 && p.g < 90 && p.b < 80; }
bool BarDark(Rgb p) { return p.r < 45 && p.g < 45 && p.b < 45; }

bool Near(int x, int y, Spot s, int d) { return std::abs(x - s.x) <= d && std::abs(y - s.y) <= d; }

TEST(SidesScreenshot, PlayerAndEnemyRiflemenWearColoursOfTheirOwn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  // Without multisampling, so that the bars' colours are exact up to their ends.
  std::ofstream(dir / "prefs.json") << R"({"antiAlaising": "3"})";
  // The first wave is on the rifleman's road, its leaders hit.
  auto shot = Shot(dir, 1, 900, kDeploy);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);

  // The field between the HUD bars, left of the base.
  std::vector<Spot> blue, grey;
  int longestBar = 0;
  for (int y = 70; y < 620; ++y) {
    int run = 0;
    bool red = false;
    for (int x = 0; x < 900; ++x) {  // short of the base's blue flag
      const Rgb p = At(*shot, x, y);
      if (PlayerBlue(p)) blue.push_back({x, y});
      if (EnemyGrey(p)) grey.push_back({x, y});
      // Left of 300 stand the red spawn arrows.
      const bool bar = x >= 300 && (BarRed(p) || BarDark(p));
      run = bar ? run + 1 : 0;
      red = bar && (red || BarRed(p));
      if (red) longestBar = std::max(longestBar, run);
    }
  }

  // Blue is on the player's two units and nowhere else.
  int onRifleman = 0, cx = 0, cy = 0;
  for (const Spot& s : blue) {
    EXPECT_TRUE(Near(s.x, s.y, kRifleman, 40) || Near(s.x, s.y, kGun, 40)) << s.x << ", " << s.y;
    if (Near(s.x, s.y, kRifleman, 40)) {
      ++onRifleman;
      cx += s.x;
      cy += s.y;
    }
  }
  ASSERT_GE(onRifleman, 2);  // the opening view is wide: a soldier is some 10 pixels tall
  const Spot rifleman{cx / onRifleman, cy / onRifleman};

  // Field grey is on the enemies, of whom there are many, and not on the rifleman.
  EXPECT_GE(grey.size(), 150u);
  int greyOnRifleman = 0;
  for (const Spot& s : grey) greyOnRifleman += Near(s.x, s.y, rifleman, 10);
  EXPECT_EQ(greyOnRifleman, 0);

  // A hit enemy's bar is some 30 pixels wide.
  EXPECT_GE(longestBar, 24);
}

}  // namespace
