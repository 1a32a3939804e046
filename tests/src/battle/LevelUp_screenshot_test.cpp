// The level-up panel drawn in a real window: four revealed cards in English
// (a unit, an upgrade and two passives, each in its own frame colour) over
// the dimmed first battle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/Core.h"
#include "control/MouseController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "src/battle/LevelUpProgress.h"
#include "support/Screenshot.h"

using namespace engine;

namespace {

constexpr int kFrames = 300;

// The battle, then the kills that fill the bar, then two seconds for the
// cards to slide in and show their texts.
void Play(Runtime& rt) {
  Prefs::SetString("Tutorial", "false");
  rt.LoadScene(1);
  for (int i = 0; i < 180; ++i) rt.Step(1.f / 60.f);
  Core* core = Core::instance;
  core->mouseController->allUnits[1] = Templates::Get("Unit_M1_Para");
  core->addXP(core->xpGaol);
  for (int i = 180; i < kFrames; ++i) rt.Step(1.f / 60.f);
}

bool Near(Rgb p, int r, int g, int b, int d) { return std::abs(p.r - r) < d && std::abs(p.g - g) < d && std::abs(p.b - b) < d; }

TEST(LevelUpScreenshot, FourRevealedCardsInEnglish) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  WriteLevelUpProgress(dir);
  RuntimeOptions o;
  o.dataDir = dir.path();
  o.seed = 5;
  o.headless = false;
  o.frames = kFrames;
  o.screenshotPath = dir / "levelup.png";
  Runtime rt(o);
  Play(rt);

  Transform* panel = Core::instance->upgradeUI->transform();
  ASSERT_EQ(panel->childCount(), 4);
  auto title = [&](int card) { return panel->GetChild(card)->GetChild(3)->gameObject()->GetComponent<Text>(); };
  EXPECT_EQ(title(0)->text, "Bazooka");
  EXPECT_EQ(title(1)->text, "Rifleman");
  EXPECT_EQ(panel->GetChild(1)->GetChild(4)->gameObject()->GetComponent<Text>()->text, "Grenades");
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(title(c)->enabled());

  if (const char* keep = std::getenv("FRONTLINE_KEEP_SHOT")) std::system(("cp " + o.screenshotPath + " " + keep).c_str());
  auto shot = Texture::Load(o.screenshotPath);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);
  // The cards stand 460 apart on a canvas scaled from 1920 x 1080: at 1280 x
  // 720 they are 280 x 413 pixels, centred at these columns, 353 from the top.
  const int centres[4] = {180, 487, 793, 1100};
  const Rgb frames[4] = {{128, 156, 74}, {82, 124, 176}, {196, 154, 62}, {196, 154, 62}};
  for (int c = 0; c < 4; ++c) {
    int frame = 0, gold = 0;
    for (int y = 353 - 200; y < 353 + 200; y += 2)
      for (int x = centres[c] - 136; x < centres[c] + 136; x += 2) {
        const Rgb p = At(*shot, x, y);
        frame += Near(p, frames[c].r, frames[c].g, frames[c].b, 24);
        gold += Near(p, 146, 131, 73, 26);
      }
    EXPECT_GT(frame, 300) << "the frame of card " << c;
    EXPECT_GT(gold, 150) << "the texts of card " << c;
  }
  // Between the cards the battle shows darkened behind the blur.
  const Rgb between = At(*shot, 333, 353);
  EXPECT_LT(between.r + between.g + between.b, 200);
}

}  // namespace
