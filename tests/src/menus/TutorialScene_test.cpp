/*
 * Plays the opening of the tutorial level through the real scene. The fixture stores the tutorial
 * preference, loads the scene and finds its dialogue manager; the test then steps until the first
 * sentence begins, moves on once by touch and once by the button, and follows the dialogue
 * counter.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/DialogueManager.h"
#include "menus/TutorialManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The tutorial level as the menu's Tutorial button opens it.
struct TutorialScene : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  DialogueManager* dm = nullptr;
  void SetUp() override {
    Prefs::SetString("Tutorial", "true");
    rt.LoadScene(7);
    rt.Run(2);
    dm = FindObjectOfType<DialogueManager>();
    ASSERT_TRUE(dm);
  }
  // Waits up to 600 steps for the button to appear, then calls the manager directly instead of
  // clicking.
  void Next() {
    for (int i = 0; i < 600 && !dm->nextButton->gameObject()->activeSelf(); ++i) rt.Step();
    ASSERT_TRUE(dm->nextButton->gameObject()->activeSelf()) << "counter " << dm->DialogCounter();
    dm->DisplayNextSentence();
  }
};

TEST_F(TutorialScene, TheCurtainStartsTheDialogueInTheLevelsLanguageAndATouchMovesItOn) {
  for (int i = 0; i < 600 && dm->DialogCounter() == 0; ++i) rt.Step();
  EXPECT_EQ(dm->DialogCounter(), 1);
  rt.RunFor(3);
  EXPECT_EQ(dm->dialogueText->text, std::string(" ") + "指挥官！敌人正在海滩登陆。欢迎来到前线。");
  EXPECT_EQ(dm->commanderNameText->text, "黑尔指挥官");
  // The button is still hidden, so the advance below is the touch's doing.
  EXPECT_FALSE(dm->nextButton->gameObject()->activeSelf());
  Input::Enqueue(InputEvent::TouchBegan(0, {640, 360}));
  rt.Step();
  Input::Enqueue(InputEvent::TouchEnded(0, {640, 360}));
  rt.Step();
  EXPECT_EQ(dm->DialogCounter(), 2);
  Next();  // step 2: the first wave
  EXPECT_EQ(dm->DialogCounter(), 3);
  // An error logged at any point since the start fails the test, even if the dialogue went on.
  for (auto& l : rt.log())
    if (l.kind == LogKind::Error) ADD_FAILURE() << l.message;
}

}  // namespace
