// The enemy aircraft drawn in a real window: the hold-the-line start panel
// over its winter field, and the last campaign map with an attack plane, a
// dive bomber and paratroopers under their parachutes.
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

// Photographs the running game and judges the picture by counting pixels of a given colour in
// chosen places, so no reference image is needed. The first test looks at fixed rectangles of the
// start panel. The second writes a changed copy of the last map with motionless aircraft, loads it
// in this process to ask the camera where each one appears, then runs the game binary on the same
// file and searches around those points. Both tests skip without a display.
bool Gold(Rgb p) { return p.r > 180 && p.g > 150 && p.b < 150 && p.r > p.b + 60; }

TEST(AirScreenshot, TheHoldTheLineIntroShowsItsTitleOverTheDarkenedField) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  // The curtain is gone after about two seconds; the title then fades in.
  auto shot = Shot(dir, "HoldTheLine", 130, "", 1280, 720, "--dt 0.0333 --seed 3");
  ASSERT_TRUE(shot);
  int title = 0, darkCentre = 0, beside = 0;
  for (int y = 250; y < 330; y += 2)
    for (int x = 340; x < 940; x += 2) title += Gold(At(*shot, x, y));
  for (int y = 500; y < 600; y += 4)
    for (int x = 200; x < 1080; x += 4) {
      Rgb p = At(*shot, x, y);
      // Dark and not reddish: (90, 100, 120) adds up to 310 and counts, while bright snow at (230,
      // 235, 240) adds up to 705 and does not.
      darkCentre += p.r + p.g + p.b < 400 && p.b >= p.r;
      beside += 1;
    }
  // The grid has 300 by 40 points, so 150 of 12000 is a little over one percent; thin letters
  // cover few of them.
  EXPECT_GT(title, 150) << "the title in gold";
  // beside counts every sample, 220 by 25 or 5500, so more than 2750 must be dark.
  EXPECT_GT(darkCentre, beside / 2) << "the snowy field under the dark overlay";
}

struct Placed {
  const char* tmpl;
  Vec3 at;
};
// Low over the roads, so that the level's camera sees them whole.
const Placed kAir[] = {{"Unit_Plane_Attack_GR", {-30, 24, 4}}, {"Enemy_JU87", {16, 26, -12}},
                       {"Enemy_M1_Para", {-14, 16, -30}}, {"Enemy_M1_Para", {-6, 18, -28}}};

// Both speeds are set to 0 so that the aircraft stay at the positions later projected to the
// screen. The running number keeps the names of the two paratroopers apart.
std::string SceneWithAircraft(const TempFolder& dir) {
  std::ifstream in(std::string(FRONTLINE_CONTENT_DIR) + "/scenes/Level5.json");
  Json scene = Json::parse(in);
  int k = 0;
  for (const Placed& p : kAir)
    scene["objects"].push_back({{"template", p.tmpl},
                                {"name", std::string(p.tmpl) + std::to_string(k++)},
                                {"transform", {{"position", {p.at.x, p.at.y, p.at.z}}}},
                                {"components", Json::array({{{"type", "EnemyUnit"}, {"speed", 0}, {"staticspeed", 0}}})}});
  const std::string path = dir / "Level5Aircraft.json";
  std::ofstream(path) << scene.dump();
  return path;
}

// Looks at a square of 2r + 1 pixels a side and skips what lies outside the picture, so a point
// near the edge yields a lower count, not a bad read.
int Grey(const Texture& t, int x, int y, int r) {
  int n = 0;
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i) {
      if (i < 0 || j < 0 || i >= t.width() || j >= t.height()) continue;
      Rgb p = At(t, i, j);
      if (p.r > 25 && p.r < 150 && p.b >= p.r - 4 && std::abs(p.r - p.g) < 22 && p.b < p.r + 30) ++n;
    }
  return n;
}

// The same search for bright, warm pixels. Red must reach blue, so (230, 225, 200) counts and
// bluish snow at (230, 235, 240) does not.
int Canopy(const Texture& t, int x, int y, int r) {
  int n = 0;
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i) {
      if (i < 0 || j < 0 || i >= t.width() || j >= t.height()) continue;
      Rgb p = At(t, i, j);
      if (p.r > 170 && p.g > 170 && p.b > 140 && p.r >= p.b) ++n;
    }
  return n;
}

TEST(AirScreenshot, APlaneABomberAndParachutesShowOverTheLastMap) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  const std::string scene = SceneWithAircraft(dir);
  std::vector<Vec3> screen;
  {
    // The inner block ends this runtime before the game is started, and its own data folder keeps
    // the two runs apart.
    TempFolder data;
    RuntimeOptions o;
    o.dataDir = data.path();
    Runtime rt(o);
    rt.LoadSceneFile(scene);
    rt.Run(5);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    for (const Placed& p : kAir) screen.push_back(cam->WorldToScreenPoint(p.at));
  }
  const std::string cmd = std::string(FRONTLINE_BINARY) + " --scene-file " + scene +
                          " --width 1280 --height 720 --frames 160 --dt 0.0333 --seed 3 --data-dir " + dir.path() +
                          " --screenshot " + (dir / "shot.png") + " > " + (dir / "out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto shot = Texture::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  for (int k = 0; k < 2; ++k) {
    // Screen points count y from the bottom and texture rows from the top: in a picture 720 high,
    // y 500 becomes row 219.
    const int x = static_cast<int>(screen[k].x), y = shot->height() - 1 - static_cast<int>(screen[k].y);
    EXPECT_GE(Grey(*shot, x, y, 14), 30) << kAir[k].tmpl << " at " << x << ", " << y;
  }
  for (int k = 2; k < 4; ++k) {
    // The canopy stands 5.6 above the paratrooper.
    const int x = static_cast<int>(screen[k].x), y = shot->height() - 1 - static_cast<int>(screen[k].y);
    // Rows grow downwards, so subtracting 20 moves the search up towards the canopy.
    EXPECT_GE(Canopy(*shot, x, y - 20, 24), 20) << "parachute " << k << " near " << x << ", " << y;
  }
}

}  // namespace
