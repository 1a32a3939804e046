// Background life and the test range drawn in a real window: the first
// level's craft on the sea and mechanics at the base, and the test range's
// arc preview and cursor ring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Screenshot.h"

namespace {

TEST(DecorScreenshot, ACraftCrossesTheSeaAndMechanicsWorkAtTheBase) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  // 16 s at the level's speed of x1.5: the first batch is at its points and
  // the first craft is well out on the sea.
  auto shot = Shot(dir, "1", 160, "", 1280, 720, "--dt 0.1");
  ASSERT_TRUE(shot);
  int sea = 0, hull = 0, overalls = 0;
  for (int y = 150; y < 190; y += 2)  // the craft's line, short of the shore
    for (int x = 0; x < 1280; x += 2) {
      Rgb p = At(*shot, x, y);
      sea += p.b > p.r + 30;
      hull += std::abs(p.r - p.g) < 14 && std::abs(p.g - p.b) < 16 && p.r > 70 && p.r < 180;
    }
  for (int y = 430; y < 550; ++y)
    for (int x = 860; x < 1080; ++x) {
      Rgb p = At(*shot, x, y);
      overalls += p.b > p.r + 40 && p.b > p.g + 20 && p.b > 70;
    }
  EXPECT_GT(sea, 3000);
  EXPECT_GT(hull, 40);
  EXPECT_GT(overalls, 40);
}

TEST(DecorScreenshot, TheTestRangeShowsTheArcAndTheCursorWhereTheMousePoints) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  auto shot = Shot(dir, "TestRange", 40, "5 mouse_move 760 420\n");
  ASSERT_TRUE(shot);
  int arc = 0, ring = 0, ringFar = 0;
  for (int y = 0; y < 720; y += 2)
    for (int x = 0; x < 1280; x += 2) {
      Rgb p = At(*shot, x, y);
      arc += p.r > 200 && p.g > 70 && p.g < 160 && p.b < 80;
      bool yellow = p.r > 200 && p.g > 180 && p.b < 90;
      bool near = std::abs(x - 760) < 50 && std::abs(y - 300) < 40;  // the mouse, counted from the top
      (near ? ring : ringFar) += yellow;
    }
  EXPECT_GT(arc, 60);
  EXPECT_GT(ring, 20);
  EXPECT_LT(ringFar, 10);
}

}  // namespace
