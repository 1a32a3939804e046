// The canvas stack: what opening and closing hide and show, when, and the
// time it stops inside a level; its scale tables; the difficulty switch.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Quality.h"
#include "engine/ui/Toggle.h"
#include "src/battle/BattleFixture.h"
#include "src/menus/MenuFixture.h"

using namespace engine;

namespace {

// Three spare panels, blank and disabled, stand beside the level's own pause menu. An enabled
// panel in a test was therefore shown by the stack.
struct LevelStack : BattleFixture {
  CanvasManager* stack = nullptr;
  Canvas *a = nullptr, *b = nullptr, *c = nullptr;

  void Configure() override {
    stack = GameObject::FindWithTag("CanvasManager")->GetComponent<CanvasManager>();
    for (Canvas** p : {&a, &b, &c}) {
      *p = GameObject::Create("Panel")->AddComponent<Canvas>();
      (*p)->setEnabled(false);
    }
  }
  // Long enough for both real-time waits of the open routine.
  void Settle() { rt.Run(6, 0.004f); }
  // Copies the stack bottom first as plain pointers, so that a test can compare contents and order
  // in one go.
  std::vector<Canvas*> Stack() const {
    std::vector<Canvas*> out;
    for (auto& r : stack->equipedCanvass) out.push_back(r.get());
    return out;
  }
};

// The canvas joins the stack inside the opening call itself, but it is enabled only on the fourth
// frame. The time scale holds at 1.5 until that same frame and then drops to 0, so the level runs
// on until the menu is visible.
TEST_F(LevelStack, ThePauseMenuShowsAFramePlusATenthOfARealSecondLaterAndStopsTime) {
  CanvasManager::OpenCanvas_Static(pause);
  EXPECT_EQ(Stack(), std::vector<Canvas*>{pause});
  rt.Run(3, 0.004f);
  EXPECT_FALSE(pause->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  rt.Step(0.004f);
  EXPECT_TRUE(pause->enabled());
  EXPECT_EQ(Time::timeScale(), 0.f);
}

// What is hidden depends on how many canvases are open before the call. Opening a finds one and
// hides pause, opening b finds two and hides both, and opening c finds three and hides none, so b
// and c show together.
TEST_F(LevelStack, OneOrTwoOpenAreHiddenThreeOrMoreStayAndAReopenedCanvasKeepsItsPlace) {
  for (Canvas* x : {pause, a, b}) {
    stack->OpenCanvas(x);
    Settle();
  }
  EXPECT_FALSE(pause->enabled());  // hidden by the second and the third
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(b->enabled());
  stack->OpenCanvas(c);  // three open: none is hidden
  Settle();
  EXPECT_TRUE(b->enabled());
  EXPECT_TRUE(c->enabled());
  stack->OpenCanvas(a);  // already open: shown again, but not moved up
  Settle();
  EXPECT_TRUE(a->enabled());
  EXPECT_EQ(Stack(), (std::vector<Canvas*>{pause, a, b, c}));

  stack->CloseCanvas();  // closes c, the top before
  EXPECT_FALSE(c->enabled());
  Settle();
  // Pause, a and b remain, and three are too many to be hidden, so b simply stays visible.
  EXPECT_TRUE(b->enabled());
  stack->CloseCanvas();  // two left: both hidden, then the top is shown again
  // Read before any frame runs: a was showing since it was reopened, so this sees the hiding that
  // comes before the top is shown again.
  EXPECT_FALSE(a->enabled());
  // Time already stands at 0 from the earlier openings. Setting it running by hand makes the 0
  // read below proof that closing stops it again.
  Time::setTimeScale(1.5f);
  Settle();
  EXPECT_TRUE(a->enabled());
  EXPECT_FALSE(pause->enabled());
  EXPECT_EQ(Time::timeScale(), 0.f);  // and time stops again
  stack->CloseCanvas();
  Settle();
  EXPECT_TRUE(pause->enabled());
  // Closing the last canvas takes effect within the call, so no frames are run before the checks.
  stack->CloseCanvas();
  EXPECT_FALSE(pause->enabled());
  EXPECT_TRUE(Stack().empty());
  stack->CloseCanvas();  // nothing left: nothing happens
  EXPECT_TRUE(Stack().empty());
}

TEST_F(LevelStack, ACanvasThatIsGoneIsStackedButNeverShown) {
  stack->OpenCanvas(a);
  Settle();
  // Taken while b still exists, so the test can later ask whether the canvas is gone without
  // touching the raw pointer.
  Ref<Canvas> gone = b;
  stack->OpenCanvas(b);
  // Comes before the frames run, so the open routine for b is still waiting when its canvas
  // disappears and has to cope with that when it resumes.
  Destroy(b->gameObject());
  Settle();
  EXPECT_FALSE(gone);
  ASSERT_EQ(stack->equipedCanvass.size(), 2u);
  stack->CloseCanvas();  // the gone top leaves; the one below shows again
  Settle();
  EXPECT_TRUE(a->enabled());
  EXPECT_EQ(stack->equipedCanvass.size(), 1u);
}

// The scale expected for one display width, first after the open routine and then after ReScale.
// The two differ at 2560, where opening gives 1.1 and ReScale 0.9.
struct ScaleCase {
  int width;
  float opened, rescaled;
};
class ScaleTest : public LevelStack, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  // The display size is static and would otherwise carry over into later tests.
  void TearDown() override { Quality::SetDisplaySize(0, 0); }
};

TEST_P(ScaleTest, TheOpenRoutinesAndReScaleUseTheirOwnTables) {
  const ScaleCase& s = GetParam();
  Quality::SetDisplaySize(s.width, s.width * 9 / 16);
  // A value that neither table assigns in these cases. At width 1024 it survives both calls, which
  // shows that such a width leaves the scale alone.
  a->setScaleFactor(0.77f);
  stack->OpenCanvas(a);
  Settle();
  EXPECT_FLOAT_EQ(a->scaleFactor(), s.opened);
  stack->ReScale();
  EXPECT_FLOAT_EQ(a->scaleFactor(), s.rescaled);
}
INSTANTIATE_TEST_SUITE_P(Table, ScaleTest,
                         ::testing::Values(ScaleCase{3840, 1.1f, 1.1f}, ScaleCase{2560, 1.1f, 0.9f},
                                           ScaleCase{1300, 0.4f, 0.4f}, ScaleCase{1024, 0.77f, 0.77f}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_F(MenuFixture, TheLoadoutsFirstActiveToggleIsSwitchedOffOnlyOnceTheTutorialIsPlayed) {
  loadout->gameObject()->tag = "UnitSelectionCanvas";
  GameObject* hidden = Child(loadout->gameObject(), "Hidden");
  hidden->AddComponent<Toggle>();
  // This toggle is the earlier child, so a search that counted inactive objects would pick it and
  // leave the other one on.
  hidden->SetActive(false);
  Toggle* first = Child(loadout->gameObject(), "First")->AddComponent<Toggle>();
  stack->OpenCanvas(loadout);
  EXPECT_TRUE(first->isOn());
  store->playTutorial = true;
  // The loadout is already on the stack here, yet opening it again still applies the toggle rule.
  stack->OpenCanvas(loadout);
  EXPECT_FALSE(first->isOn());
}

TEST_F(MenuFixture, DifficultyButtonsTakeThePlayButtonsPlaceAndSetTheDifficulty) {
  GameObject* play = GameObject::Create("PlayButtons");
  GameObject* levels = GameObject::Create("DifficultyButtons");
  levels->SetActive(false);
  stack->playButtons = play;
  stack->difficultyButtons = levels;
  stack->ChangeToDifficulty();
  EXPECT_FALSE(play->activeSelf());
  EXPECT_TRUE(levels->activeSelf());
  // The same call swaps the two groups back, so it works as a toggle and not as a one-way switch.
  stack->ChangeToDifficulty();
  EXPECT_TRUE(play->activeSelf());
  EXPECT_FALSE(levels->activeSelf());
  stack->Invoke("SetDifficulty", 2);
  EXPECT_EQ(ItemManager::difficulty, 2);
  // The difficulty is static. It is set to 1 here so that the 2 does not leak into later tests.
  CanvasManager::SetDifficulty(1);
}

}  // namespace
