// The first battle drawn in a real window: map, roads, base and HUD.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const engine::Texture& t, int x, int yFromTop) {
  int y = t.height() - 1 - yFromTop;  // rows are stored bottom first
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
  return {p[0], p[1], p[2]};
}

TEST(BattleSceneScreenshot, ShowsTheGroundTheRoadsTheBaseAndTheHud) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  std::string cmd = std::string(FRONTLINE_BINARY) + " --scene 1 --frames 60 --width 1280 --height 720 --data-dir " +
                    dir.path() + " --screenshot " + (dir / "shot.png") + " > " + (dir / "out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto shot = engine::Texture::Load(dir / "shot.png");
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

}  // namespace
