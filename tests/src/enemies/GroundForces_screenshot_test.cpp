// The third battle drawn in a real window with a tank, a staff car, bayonet
// chargers and a motorcycle on its roads: each shows where it stands, in the
// enemy side's colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "support/Screenshot.h"

using namespace engine;

namespace {

struct Placed {
  const char* tmpl;
  Vec3 at;
  int path;
};
// On the roads at z = 30, 10 and -10, and the grass beside the first.
const Placed kEnemies[] = {{"Enemy_Tank", {-12, 0, 10}, 18},       {"Enemy_Car", {4, 0, 30}, 11},
                           {"Enemy_M1Bayonet", {-30, 0, 40}, 1},   {"Enemy_M1Bayonet", {-26, 0, 41}, 1},
                           {"Enemy_Motorcycle", {10, 0, -10}, 25}};

// The level with the enemies standing still where kEnemies puts them.
std::string SceneWithEnemies(const TempFolder& dir) {
  std::ifstream in(std::string(FRONTLINE_CONTENT_DIR) + "/scenes/Level3.json");
  Json scene = Json::parse(in);
  int k = 0;
  for (const Placed& p : kEnemies)
    scene["objects"].push_back({{"template", p.tmpl},
                                {"name", std::string(p.tmpl) + std::to_string(k++)},
                                {"transform", {{"position", {p.at.x, p.at.y, p.at.z}}}},
                                {"components", Json::array({{{"type", "EnemyUnit"},
                                                             {"speed", 0},
                                                             {"staticspeed", 0},
                                                             {"pathSelecter", p.path}}})}});
  const std::string path = dir / "Level3Enemies.json";
  std::ofstream(path) << scene.dump();
  return path;
}

// Pixels of the enemies' cool greys (paint, field grey, helmets) in the
// square of half-size `r` around screen point (x, yFromTop).
int EnemyGrey(const Texture& t, int x, int y, int r) {
  int n = 0;
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i) {
      if (i < 0 || j < 0 || i >= t.width() || j >= t.height()) continue;
      Rgb p = At(t, i, j);
      if (p.r > 25 && p.r < 150 && p.b >= p.r - 4 && std::abs(p.r - p.g) < 22 && p.b < p.r + 30) ++n;
    }
  return n;
}

TEST(GroundForcesScreenshot, TanksCarsChargersAndMotorcyclesShowOnTheThirdBattlesRoads) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  const std::string scene = SceneWithEnemies(dir);

  // Where each enemy shows: the level's own camera, headless.
  std::vector<Vec3> screen;
  {
    TempFolder data;
    RuntimeOptions o;
    o.dataDir = data.path();
    Runtime rt(o);
    rt.LoadSceneFile(scene);
    rt.Run(5);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    for (const Placed& p : kEnemies) screen.push_back(cam->WorldToScreenPoint(p.at + Vec3(0, 1, 0)));
  }

  const std::string cmd = std::string(FRONTLINE_BINARY) + " --scene-file " + scene +
                          " --width 1280 --height 720 --frames 160 --dt 0.0333 --seed 3 --data-dir " + dir.path() +
                          " --screenshot " + (dir / "shot.png") + " > " + (dir / "out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto shot = Texture::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);
  for (size_t k = 0; k < std::size(kEnemies); ++k) {
    const int x = static_cast<int>(screen[k].x), y = shot->height() - 1 - static_cast<int>(screen[k].y);
    // Enemy greys where it stands; the road or grass a little way off has none.
    EXPECT_GE(EnemyGrey(*shot, x, y, 10), 12) << kEnemies[k].tmpl << " at " << x << ", " << y;
    EXPECT_LT(EnemyGrey(*shot, x + 60, y + 40, 6), 6) << kEnemies[k].tmpl << " off to the side";
  }
}

}  // namespace
