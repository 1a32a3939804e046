// A copy of the first level with the tank standing on its track, the
// fighter plane held in the air and the gunboat off the shore, drawn at
// 1280 x 720: each shows the player's blue team mark where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/Json.h"
#include "support/Screenshot.h"

namespace {

bool PlayerBlue(Rgb p) { return p.b > 150 && p.b > p.r + 90 && p.b > p.g + 60; }

int BlueIn(const engine::Texture& t, int cx, int cy, int half) {
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x)
      if (x >= 0 && y >= 0 && x < t.width() && y < t.height()) n += PlayerBlue(At(t, x, y));
  return n;
}

engine::Json Placed(const char* name, std::initializer_list<float> at, engine::Json extra = engine::Json::array()) {
  engine::Json comps = engine::Json::array({{{"type", "Unit"}, {"debugMode", true}}});
  for (auto& c : extra) comps.push_back(c);
  return {{"template", name}, {"transform", {{"position", at}}}, {"components", comps}};
}

TEST(HeavyScreenshot, TheTankThePlaneAndTheGunboatShowTheirTeamMark) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  std::ifstream in(std::string(FRONTLINE_CONTENT_DIR) + "/scenes/Level1.json");
  engine::Json scene = engine::Json::parse(in);
  scene["objects"].push_back(Placed("Unit_Tank", {30, 0, 0},
                                    {{{"type", "PatrolingObject"},
                                      {"points", {"#TankTrack/Point0", "#TankTrack/Point1", "#TankTrack/Point2"}}}}));
  // Held where the camera sees it: a flying plane climbs out of view.
  scene["objects"].push_back(Placed("Unit_Plane01", {-5, 15, -15}, {{{"type", "Plane01Controller"}, {"speed", 0}}}));
  std::ofstream(dir / "Heavy.json") << scene.dump();
  const std::string cmd = std::string(FRONTLINE_BINARY) + " --scene-file " + (dir / "Heavy.json") +
                          " --width 1280 --height 720 --frames 85 --data-dir " + dir.path() + " --screenshot " +
                          (dir / "shot.png") + " > " + (dir / "out.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto shot = engine::Texture::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);
  struct Where {
    const char* what;
    int x, y;  // from the top left
  } where[] = {{"tank on its track", 832, 384}, {"plane's roundels", 602, 506}, {"gunboat", 1064, 207}};
  for (const Where& w : where) EXPECT_GE(BlueIn(*shot, w.x, w.y, 50), 20) << w.what;
  // And no blue in the open field left of the roads' middle, where nothing stands.
  EXPECT_EQ(BlueIn(*shot, 300, 560, 60), 0);
}

}  // namespace
