// The first battle in a real window steered by the scripted mouse: zoomed in
// with the wheel and turned by a right drag; and the commander aiming, with
// the overlay, the shot line and his magazine counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Screenshot.h"

namespace {

std::string Line(int f, const std::string& what) { return std::to_string(f) + " " + what + "\n"; }

// The sand of the roads between the HUD's bars.
int Sand(const engine::Texture& t) {
  int n = 0;
  for (int y = 100; y < 600; y += 2)
    for (int x = 0; x < 1280; x += 2) {
      Rgb p = At(t, x, y);
      n += p.r > 160 && p.g > 140 && p.r > p.b + 40 && p.g > p.b + 20;
    }
  return n;
}

TEST(ControlScreenshot, TheWheelZoomsInAndARightDragTurnsTheView) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  std::ofstream(dir / "prefs.json") << R"({"Tutorial": "false"})";
  const std::string rest = Line(200, "mouse_move 900 300");
  auto opening = Shot(dir, 1, 330, rest);
  ASSERT_TRUE(opening);
  std::string script = rest;
  for (int f = 200; f < 216; f += 2) script += Line(f, "wheel 1");
  script += Line(250, "mouse_down right") + Line(251, "mouse_move 960 300") + Line(290, "mouse_up right");
  auto steered = Shot(dir, 1, 330, script);
  ASSERT_TRUE(steered);
  const int before = Sand(*opening), after = Sand(*steered);
  EXPECT_GT(after, before * 2) << "the roads seen closer: " << before << " then " << after;
  if (const char* keep = std::getenv("FRONTLINE_KEEP_SHOT")) {
    std::system(("cp " + (dir / "shot.png") + " " + keep).c_str());
  }
}

double Brightness(const engine::Texture& t) {
  double sum = 0;
  int n = 0;
  for (int y = 100; y < 600; y += 4)
    for (int x = 0; x < 1280; x += 4, ++n) {
      Rgb p = At(t, x, y);
      sum += p.r + p.g + p.b;
    }
  return sum / n;
}

TEST(ControlScreenshot, AimingShowsTheOverlayTheShotLineAndTheMagazineCounts) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  std::ofstream(dir / "prefs.json") << R"({"Tutorial": "false"})";
  const std::string point = Line(200, "mouse_move 520 380");
  auto idle = Shot(dir, 1, 320, point);
  ASSERT_TRUE(idle);
  auto aiming = Shot(dir, 1, 320, point + Line(220, "key_down LeftControl") + Line(221, "key_up LeftControl"));
  ASSERT_TRUE(aiming);
  if (const char* keep = std::getenv("FRONTLINE_KEEP_SHOT")) {
    std::system(("cp " + (dir / "shot.png") + " " + keep).c_str());
  }
  EXPECT_GT(Brightness(*aiming), Brightness(*idle) + 20) << "the white overlay";
  int line = 0;
  for (int y = 60; y < 660; y += 2)
    for (int x = 0; x < 1280; x += 2) {
      Rgb p = At(*aiming, x, y);
      line += p.r > 230 && p.g > 185 && p.g < 240 && p.b < 150;
    }
  EXPECT_GT(line, 40) << "the shot line";
  // The counts beside the rifle and bazooka icons, right of the portrait.
  int digits = 0;
  for (int y = 480; y < 560; ++y)
    for (int x = 190; x < 255; ++x) {
      Rgb p = At(*aiming, x, y);
      digits += p.r > 235 && p.g > 235 && p.b > 235;
    }
  EXPECT_GT(digits, 15) << "the counts";
}

}  // namespace
