#include "BattleFixture.h"
#include "menus/Options.h"

using namespace engine;

namespace {

// The back key of a level toggles the pause menu through the level's Options.
struct BackKeyTest : BattleFixture {
  Options* options = nullptr;
  void Configure() override { options = GameObject::Create("Options")->AddComponent<Options>(); }
  void Back() {
    Press(KeyCode::Escape);
    rt.Step();
    Release(KeyCode::Escape);
    rt.Run(20);
  }
};

TEST_F(BackKeyTest, PausesAndResumesButNotWhileCardsAreShownOrTheBaseIsLost) {
  Back();
  EXPECT_TRUE(core->gameIsPause);
  EXPECT_TRUE(pause->enabled());
  Back();
  EXPECT_FALSE(core->gameIsPause);

  GameObject* cards = GameObject::Create("UpgradeUI");
  GameObject::Create("Card")->transform()->SetParent(cards->transform(), false);
  core->upgradeUI = cards;
  Back();
  EXPECT_FALSE(core->gameIsPause);
  Destroy(cards);
  rt.Step();

  // A lost base ends the battle: the key no longer opens the pause menu.
  core->coreHealth = 0;
  rt.Step();
  Back();
  EXPECT_FALSE(pause->enabled());
}

}  // namespace
