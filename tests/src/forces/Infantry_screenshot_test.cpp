// A copy of the first level with one unit of each infantry kind standing in
// debug mode: in a real window the tent's red cross, the shield's steel and
// the flamethrower's fuel tanks show at their spots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/Json.h"
#include "support/Screenshot.h"

namespace {

struct Spot {
  int x, y;  // from the top left
};

bool CrossRed(Rgb p) { return p.r > 150 && p.g < 70 && p.b < 70; }
// Light, cool grey: blue at least red's, no strong tint.
bool Steel(Rgb p) {
  return p.r >= 120 && p.r <= 230 && p.g >= 120 && p.g <= 230 && p.b >= p.r - 5 && std::abs(p.r - p.g) <= 20 &&
         p.b - p.r <= 40;
}
bool TankOrange(Rgb p) { return p.r > 170 && p.g > 50 && p.g < 150 && p.b < 60; }

int Count(const engine::Texture& shot, Spot at, int d, bool (*match)(Rgb)) {
  int n = 0;
  for (int y = at.y - d; y <= at.y + d; ++y)
    for (int x = at.x - d; x <= at.x + d; ++x) n += match(At(shot, x, y));
  return n;
}

TEST(InfantryScreenshot, TheTentsCrossTheShieldsSteelAndTheFlamethrowersTanksShow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  engine::Json level;
  std::ifstream(std::string(FRONTLINE_CONTENT_DIR) + "/scenes/Level1.json") >> level;
  struct Placed {
    const char* kind;
    float x, y, z, yaw;
  } kinds[] = {{"Unit_Medic", 0, 0, 24, 0},         {"Unit_Shield", 20, 0, -16, 180},
               {"Unit_Flamethrower", 10, 0, -6, 0}, {"Unit_Sniper", -30, 0, 8, 180},
               {"Unit_SMG", -20, 0, 8, 180},        {"Unit_Shotgun", -8, 0, 8, 180},
               {"Unit_Mg", 8, 0, 8, 180},           {"Unit_Bicycle", -2, 0.07f, -1, 90},
               {"Unit_Charging", 13, 0.07f, 2, 90}};
  for (const Placed& k : kinds)
    level["objects"].push_back({{"template", k.kind},
                                {"name", k.kind},
                                {"transform", {{"position", {k.x, k.y, k.z}}, {"rotation", {0, k.yaw, 0}}}},
                                {"components", {{{"type", "Unit"}, {"debugMode", true}}}}});
  std::ofstream(dir / "scene.json") << level.dump();
  const std::string cmd = std::string(FRONTLINE_BINARY) + " --scene-file " + (dir / "scene.json") +
                          " --frames 240 --data-dir " + (dir / "data") + " --screenshot " + (dir / "shot.png") +
                          " > " + (dir / "out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto shot = engine::Texture::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);

  const Spot tent{640, 279}, shield{778, 538}, flamethrower{707, 469};
  EXPECT_GE(Count(*shot, tent, 14, CrossRed), 40) << "the red cross on the white tent";
  EXPECT_GE(Count(*shot, shield, 14, Steel), 40) << "the steel shield";
  EXPECT_GE(Count(*shot, flamethrower, 10, TankOrange), 6) << "the fuel tanks on the flamethrower's back";
  // Each mark is its kind's own: no red cross on the shield, no steel on the tanks.
  EXPECT_EQ(Count(*shot, shield, 14, CrossRed), 0);
  EXPECT_EQ(Count(*shot, flamethrower, 10, Steel), 0);
}

}  // namespace
