// The abilities drawn in a real window: a bomber run with a bomb on its way
// down and a burst on the road, three mines on another road and barbed wire
// across a third.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "battle/Bomb.h"
#include "battle/BomberPlane.h"
#include "battle/Core.h"
#include "battle/Mine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "support/Pointer.h"
#include "support/Screenshot.h"

using namespace engine;

namespace {

struct Moment {
  Vec3 bomber, bomb, burst, mine, wire;
};

bool BombFalling(Vec3* at) {
  for (Bomb* b : FindObjectsOfType<Bomb>())
    if (b->transform()->position().y > 8) {
      *at = b->transform()->position();
      return true;
    }
  return false;
}
bool Burst(Vec3* at) {
  for (GameObject* g : World::instance().AllObjects())
    if (g && g->name == "fx_BombExplosion(Clone)" && g->activeInHierarchy()) {
      *at = g->transform()->position() - Vec3(0, 6, 0);
      return true;
    }
  return false;
}

// The first battle with mines, wire and a bomber run laid down through the
// ability calls and taps; steps until a bomb falls while an earlier one has
// burst, at most `limit` frames. Returns the frames stepped.
int Play(Runtime& rt, int limit, Moment* m) {
  Prefs::SetString("Tutorial", "false");
  rt.LoadScene(1);
  Pointer pointer{[&] { rt.Step(1.f / 60.f); }};
  int frames = 0;
  auto step = [&] {
    rt.Step(1.f / 60.f);
    ++frames;
  };
  for (int i = 0; i < 180; ++i) step();
  Core* core = Core::instance;
  for (float& t : core->cooldownTimes) t = 0;
  core->commanderPoints = 3000;
  core->Mine(100);
  step();
  pointer.Tap(Vec3(-22, 0.07f, -2));
  frames += 2;
  core->Place();
  core->Barbwire(800);
  core->InstantiateBarbwire(1);
  core->AirBomber(300);
  step();
  pointer.Tap(Vec3(-10, 0.07f, -14));
  frames += 2;
  core->Place();
  for (auto* mine : FindObjectsOfType<::Mine>()) m->mine = mine->transform()->position();
  m->wire = core->WireSlots()->transform()->GetChild(1)->position();
  while (frames < limit) {
    step();
    BomberPlane* plane = FindObjectOfType<BomberPlane>();
    if (plane && BombFalling(&m->bomb) && Burst(&m->burst)) {
      m->bomber = plane->transform()->position();
      return frames;
    }
  }
  return frames;
}

// Pixels of a kind within `r` pixels of where `world` shows.
int Near(const Texture& shot, Vec3 world, int r, const std::function<bool(Rgb)>& kind) {
  const Vec3 s = Camera::main()->WorldToScreenPoint(world);
  int n = 0;
  for (int y = static_cast<int>(s.y) - r; y <= static_cast<int>(s.y) + r; ++y)
    for (int x = static_cast<int>(s.x) - r; x <= static_cast<int>(s.x) + r; ++x)
      if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && kind(At(shot, x, shot.height() - 1 - y))) ++n;
  return n;
}

TEST(AbilitiesScreenshot, ShowsABombRunABurstMinesAndWire) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  Moment moment;
  int frames;
  {
    // Headless first, to find the frame to take.
    RuntimeOptions o;
    o.dataDir = dir.path();
    o.seed = 5;
    Runtime rt(o);
    frames = Play(rt, 3000, &moment);
    ASSERT_LT(frames, 3000) << "no bomb fell while another had burst";
  }
  RuntimeOptions o;
  o.dataDir = dir.path();
  o.seed = 5;
  o.headless = false;
  o.frames = frames;
  o.screenshotPath = dir / "abilities.png";
  Runtime rt(o);
  ASSERT_EQ(Play(rt, frames, &moment), frames);
  if (const char* keep = std::getenv("FRONTLINE_KEEP_SHOT")) std::system(("cp " + o.screenshotPath + " " + keep).c_str());
  auto shot = Texture::Load(o.screenshotPath);
  ASSERT_TRUE(shot);
  auto orange = [](Rgb p) { return p.r > 190 && p.g > 70 && p.g < 190 && p.b < 110; };
  // Mines confirmed on a road keep the white of a valid placement.
  auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 190; };
  auto dark = [](Rgb p) { return p.r < 90 && p.g < 90 && p.b < 90; };
  auto post = [](Rgb p) { return p.r > p.g + 12 && p.g > p.b + 12 && p.r < 150; };
  // The bomber flies 30 up; the opening view shows it over the far roads too.
  auto olive = [](Rgb p) { return p.r > 55 && p.r < 130 && std::abs(p.g - p.r) < 22 && p.b < p.r - 25; };
  const Vec3 bomber = Camera::main()->WorldToScreenPoint(moment.bomber);
  EXPECT_TRUE(bomber.z > 0 && bomber.x > 0 && bomber.x < 1280 && bomber.y > 0 && bomber.y < 720 - 60)
      << "the bomber at " << bomber.x << ", " << bomber.y << " is out of view";
  EXPECT_GT(Near(*shot, moment.bomber, 14, olive), 10) << "bomber";
  EXPECT_GT(Near(*shot, moment.bomb, 8, dark), 2) << "bomb";
  EXPECT_GT(Near(*shot, moment.burst, 40, orange), 20) << "burst";
  EXPECT_GT(Near(*shot, moment.mine, 6, white), 4) << "mine";
  EXPECT_GT(Near(*shot, moment.wire, 12, post), 3) << "wire";
}

}  // namespace
