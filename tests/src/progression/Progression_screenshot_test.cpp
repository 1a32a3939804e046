// Pictures of the progression screens in a real window: the unit tree with
// the stats panel beside a hovered card, the loadout wizard with a soldier
// chosen, and a battle slot's tooltip. Each run keeps its picture under
// $FRONTLINE_SHOTS when that is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "support/Screenshot.h"

namespace {

void Keep(const TempFolder& dir, const char* name) {
  if (const char* to = std::getenv("FRONTLINE_SHOTS"))
    std::filesystem::copy_file(dir / "shot.png", std::string(to) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
}

bool Gold(Rgb p) { return p.r > 200 && p.g > 170 && p.b < 170; }

TEST(ProgressionScreens, TheTreeShowsTheStatsPanelBesideTheHoveredCard) {
  TempFolder dir;

  std::ofstream(dir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
  auto shot = Shot(dir, 0, 70,
                   "10 mouse_move 230 142\n10 mouse_down left\n11 mouse_up left\n"
                   "30 mouse_move 640 40\n50 mouse_move 250 455\n");
  ASSERT_TRUE(shot);
  Keep(dir, "tree.png");
  // The panel stands right of the pointer (a left-column card): its gold bars.
  int bars = 0;
  for (int y = 60; y < 440; y += 2)
    for (int x = 430; x < 580; x += 2) bars += Gold(At(*shot, x, y));
  EXPECT_GT(bars, 40);
}

TEST(ProgressionScreens, TheWizardShowsTheChosenSoldierAndItsRemoveButton) {
  TempFolder dir;

  std::ofstream(dir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
  auto shot = Shot(dir, 0, 80,
                   "10 mouse_move 230 380\n10 mouse_down left\n11 mouse_up left\n"
                   "20 mouse_move 230 310\n20 mouse_down left\n21 mouse_up left\n"
                   "40 mouse_move 640 480\n40 mouse_down left\n41 mouse_up left\n"
                   "50 mouse_move 1110 70\n50 mouse_down left\n51 mouse_up left\n"
                   "60 mouse_move 165 480\n60 mouse_down left\n61 mouse_up left\n62 mouse_down left\n"
                   "63 mouse_up left\n70 mouse_move 900 600\n");
  ASSERT_TRUE(shot);
  Keep(dir, "wizard.png");
  int red = 0, soldier = 0;
  for (int y = 260; y < 300; ++y)
    for (int x = 175; x < 215; ++x) {
      Rgb p = At(*shot, x, y);
      red += p.r > 180 && p.g < 80 && p.b < 80;
    }
  for (int y = 430; y < 510; ++y)
    for (int x = 150; x < 230; ++x) {
      Rgb p = At(*shot, x, y);  // the soldier's slot: the rifleman's olive
      soldier += p.g > 90 && p.g < 130 && p.r > 80 && p.r < 115 && p.b < 90;
    }
  EXPECT_GT(red, 50);
  EXPECT_GT(soldier, 50);
}

TEST(ProgressionScreens, ABattleSlotShowsItsTooltip) {
  TempFolder dir;

  std::ofstream(dir / "prefs.json") << R"({"tips": 2})";  // the first-run prompt answered
  auto shot = Shot(dir, 1, 200, "150 mouse_move 1152 56\n");
  ASSERT_TRUE(shot);
  Keep(dir, "slot.png");
  // The box starts 80 px right of the pointer: its light text on the dark background.
  int light = 0;
  for (int y = 620; y < 720; ++y)
    for (int x = 1234; x < 1280; ++x) {
      Rgb p = At(*shot, x, y);
      light += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(light, 10);
}

}  // namespace
