// The first-run prompt over the menu and the tutorial's dialogue box, drawn in a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/Screenshot.h"

namespace {

int Count(const engine::Texture& t, int x0, int y0, int x1, int y1, bool (*test)(Rgb)) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) n += test(At(t, x, y));
  return n;
}

bool Green(Rgb p) { return p.g > 80 && p.g > p.r + 20 && p.g > p.b + 20; }
bool Red(Rgb p) { return p.r > 90 && p.r > p.g + 40 && p.r > p.b + 40; }
bool White(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Skin(Rgb p) { return p.r > 200 && p.g > 160 && p.b > 120 && p.r > p.b + 30; }

TEST(TutorialScreenshot, AFirstStartAsksWhetherThePlayerHasPlayedBefore) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  auto shot = Shot(dir, 0, 40, "");
  ASSERT_TRUE(shot);
  EXPECT_GT(Count(*shot, 400, 435, 605, 495, Green), 2000) << "Yes";
  EXPECT_GT(Count(*shot, 675, 435, 880, 495, Red), 2000) << "No";
  EXPECT_GT(Count(*shot, 500, 320, 780, 360, White), 100) << "the question";
}

TEST(TutorialScreenshot, TheDialogueBoxShowsThePortraitAndTheTypedSentence) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  std::ofstream(dir / "prefs.json") << R"({"Tutorial": "true", "tips": 2})";
  auto shot = Shot(dir, 7, 400, "");
  ASSERT_TRUE(shot);
  // The portrait stands at the box's left, the name and the sentence start
  // right of it, in every language's place for them.
  EXPECT_GT(Count(*shot, 360, 545, 415, 600, Skin), 300) << "the commander's portrait";
  EXPECT_LT(Count(*shot, 480, 535, 900, 620, Skin), 5) << "no portrait under the sentence";
  EXPECT_GT(Count(*shot, 505, 540, 880, 562, White), 100) << "the sentence typed out";
  EXPECT_LT(Count(*shot, 300, 540, 495, 562, White), 5) << "nothing of the sentence over the portrait";
  EXPECT_LT(Count(*shot, 505, 575, 900, 615, White), 5) << "nothing past the sentence's end";
}

}  // namespace
