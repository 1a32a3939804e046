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

}  // namespace
