// The battle's top bar at the window sizes players use: every part on the
// screen, none over another, each group in its corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct Box {
  std::string name;
  Vec2 lo, hi;
};

// Where a widget shows on the screen: its rectangle, or for a text the part
// its characters fill, placed by its alignment.
Box Shown(Transform* t) {
  Vec3 c[4];
  auto* r = t->gameObject()->GetComponent<RectTransform>();
  r->GetWorldCorners(c);
  Box b{t->gameObject()->name, Vec2(c[0]), Vec2(c[2])};
  if (auto* text = t->gameObject()->GetComponent<Text>()) {
    const float scale = (b.hi.x - b.lo.x) / r->rect().width;
    const float width = text->preferredWidth() * scale;
    switch (text->alignment) {
      case TextAnchor::MiddleLeft: b.hi.x = b.lo.x + width; break;
      case TextAnchor::MiddleRight: b.lo.x = b.hi.x - width; break;
      default: {
        const float mid = (b.lo.x + b.hi.x) / 2;
        b.lo.x = mid - width / 2;
        b.hi.x = mid + width / 2;
      }
    }
  }
  return b;
}

bool Overlap(const Box& a, const Box& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

TEST(BattleHud, TheTopBarFitsEveryWindowWithEachGroupInItsCorner) {
  struct Case {
    int width, height;
    float scale;  // of the HUD canvas
  } cases[] = {{800, 600, 0.6f}, {1024, 768, 0.6f}, {1280, 720, 0.8f}, {1920, 1080, 1.2f}, {2560, 1440, 1.65f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TempFolder data;
    RuntimeOptions o;
    o.dataDir = data.path();
    o.width = c.width;
    o.height = c.height;
    Runtime rt(o);
    rt.LoadScene(1);
    rt.Run(3);
    Transform* hud = GameObject::FindWithTag("Canvas")->transform();
    EXPECT_FLOAT_EQ(hud->gameObject()->GetComponent<Canvas>()->scaleFactor(), c.scale);
    Transform* bar = hud->Find("TopBar");
    // The widest values a battle shows.
    for (auto [path, value] : {std::pair{"HealthText", "100 %"}, {"MoneyText", "99999"}, {"CPText", "99999"},
                               {"WaveCount", "10/10"}})
      bar->Find(path)->gameObject()->GetComponent<Text>()->text = value;
    hud->Find("SpeedButton/TimeText")->gameObject()->GetComponent<Text>()->text = "X2.5";

    Box whole = Shown(bar);
    EXPECT_NEAR(whole.lo.x, 0, 0.5);
    EXPECT_NEAR(whole.hi.x, c.width, 0.5);
    EXPECT_NEAR(whole.hi.y, c.height, 0.5);
    std::vector<Box> parts;
    for (Transform* t : bar->children()) parts.push_back(Shown(t));
    for (const char* name : {"SpeedButton", "PlayButton", "PauseButton"}) parts.push_back(Shown(hud->Find(name)));
    Box time = Shown(hud->Find("SpeedButton/TimeText"));
    Box speed = Shown(hud->Find("SpeedButton"));
    EXPECT_TRUE(time.lo.x >= speed.lo.x && time.hi.x <= speed.hi.x) << "the speed does not fit its button";

    for (size_t i = 0; i < parts.size(); ++i) {
      const Box& a = parts[i];
      EXPECT_TRUE(a.lo.x >= 0 && a.lo.y >= 0 && a.hi.x <= c.width && a.hi.y <= c.height)
          << a.name << " reaches outside the screen: " << a.lo.x << ".." << a.hi.x;
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(a, parts[j])) << a.name << " lies over " << parts[j].name;
    }
    // The health at the left edge, the pause button at the right (short of the
    // band that scrolls the view), the wave counter between.
    auto at = [&](const char* name) {
      for (const Box& b : parts)
        if (b.name == name) return b;
      ADD_FAILURE() << "no " << name;
      return Box{};
    };
    EXPECT_LT(at("HealthIcon").lo.x, 0.05f * c.width);
    EXPECT_GT(at("PauseButton").hi.x, 0.85f * c.width);
    EXPECT_LE(at("PauseButton").hi.x, 0.95f * c.width);
    EXPECT_GT(at("WaveCount").lo.x, at("CPText").hi.x);
    EXPECT_LT(at("WaveCount").hi.x, at("SpeedButton").lo.x);
  }
}

}  // namespace
