/*
 * Plays numbered sentences through a dialogue box and checks how they are typed, what moves the
 * script on and how it ends. The fixture wires the box and a wave spawner into a bare runtime, and
 * each test advances the frames itself. Starting a dialogue fills a queue and shows the first
 * step. The step counter and the queue move separately, because some steps type no sentence, so
 * tests read both.
 */
#include <gtest/gtest.h>

#include "enemies/WaveSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/DialogueManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The dialogue box on its own, with a director whose death counts the tests
// set, and a script of numbered sentences.
struct DialogueTest : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  DialogueManager* dm = nullptr;
  WaveSpawner* spawner = nullptr;
  Text* text = nullptr;
  GameObject* next = nullptr;

  void SetUp() override {
    // Written before any component exists, so whatever reads the flag at start-up already finds it
    // set.
    Prefs::SetString("Tutorial", "true");
    GameObject* director = GameObject::Create("WaveSpawner");
    director->AddComponent<Text>();
    spawner = director->AddComponent<WaveSpawner>();
    spawner->waveText = director->GetComponent<Text>();
    GameObject* box = GameObject::Create("DialogueBox");
    dm = box->AddComponent<DialogueManager>();
    text = GameObject::Create("Text")->AddComponent<Text>();
    dm->dialogueText = text;
    next = GameObject::Create("Next");
    dm->nextButton = next->AddComponent<Button>();
    next->SetActive(false);
    rt.Step();
  }
  void Start(std::vector<std::string> sentences) {
    Dialogue d;
    d.sentences = std::move(sentences);
    dm->StartDialogue(d);
  }
  void Script(int n) {
    std::vector<std::string> s;
    for (int i = 0; i < n; ++i) s.push_back("s" + std::to_string(i));
    Start(s);
  }
  // Starting a script already puts the counter at 1, so this makes only the remaining calls. The
  // cap of 60 keeps a stuck counter from looping forever, and the assertion also catches a step
  // that jumps past the target. A failure here leaves only this helper; the calling test goes on.
  void To(int counter) {
    for (int i = 0; i < 60 && dm->DialogCounter() < counter; ++i) dm->DisplayNextSentence();
    ASSERT_EQ(dm->DialogCounter(), counter);
  }
};

TEST_F(DialogueTest, ASentenceTypesALetterAFrameAfterHalfASecond) {
  Start({"Hi, Привет", ""});
  EXPECT_EQ(dm->DialogCounter(), 1);
  rt.RunFor(0.45f);
  EXPECT_EQ(text->text, "");
  rt.RunFor(0.1f);
  // Only the first two characters are compared, since how many letters are out by now depends on
  // the frame length.
  EXPECT_EQ(text->text.substr(0, 2), " H");
  // The sentence has 10 letters but 16 bytes in UTF-8, as each Cyrillic letter takes two.
  rt.Run(12);
  EXPECT_EQ(text->text, " Hi, Привет");
  // Step 1 shows Next once its sentence is typed; an empty one types
  // nothing and never shows it.
  dm->DisplayNextSentence();
  rt.RunFor(1);
  EXPECT_EQ(text->text, " ");
  EXPECT_FALSE(next->activeSelf());
}

TEST_F(DialogueTest, ANewSentenceStopsTheOneTypingAndBlanksTheText) {
  Start({"first sentence", "second"});
  rt.RunFor(0.55f);
  dm->DisplayNextSentence();
  EXPECT_EQ(text->text, " ");
  // Long enough for the first sentence to finish too if it were still typing; its letters would
  // then be mixed into the text.
  rt.RunFor(1.5f);
  EXPECT_EQ(text->text, " second");
}

// Each row gives the starting step, the action, the step reached and the sentences used up. The
// last two need not agree: left control at 19 moves two steps and uses two sentences, while the
// right button at 21 also moves two steps but uses one.
TEST_F(DialogueTest, TheRouteMovesByKeysButtonsAndDeathsCountedAsAtLeast) {
  struct Case {
    int from;
    const char* how;
    int to;
    size_t consumed;
  } cases[] = {
      {19, "left control", 21, 2}, {19, "portrait", 20, 1}, {21, "right button", 23, 1},
      {6, "three riflemen dead at once", 7, 1}, {28, "tank dead", 29, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Script(40);
    To(c.from);
    // Counted after the walk to the starting step, so the difference below belongs to the action
    // alone.
    const size_t left = dm->sentencesLeft();
    const std::string how = c.how;
    if (how == "left control") Input::Enqueue(InputEvent::KeyDown(KeyCode::LeftControl));
    if (how == "right button") Input::Enqueue(InputEvent::MouseDown(1));
    if (how == "portrait") dm->DisplayNextSentence();
    if (how.find("riflemen") != std::string::npos) spawner->deadM1 = 3;
    if (how == "tank dead") spawner->deadTank = 1;
    rt.Step();
    EXPECT_EQ(dm->DialogCounter(), c.to);
    EXPECT_EQ(left - dm->sentencesLeft(), c.consumed);
    // Both releases are sent whatever the row pressed, so that no held key or button reaches the
    // next row.
    Input::Enqueue(InputEvent::KeyUp(KeyCode::LeftControl));
    Input::Enqueue(InputEvent::MouseUp(1));
    rt.Step();
    spawner->deadM1 = spawner->deadTank = 0;
    // The counter does not go back by itself, so each row gets a new box. Only the text is wired
    // to it, so the rows after the first run without a Next button.
    Destroy(dm->gameObject());
    rt.Step();
    dm = GameObject::Create("DialogueBox")->AddComponent<DialogueManager>();
    dm->dialogueText = text;
    rt.Step();
  }
}

TEST_F(DialogueTest, TheCallThatFindsTheQueueEmptyEndsTheTutorialAtTheMainMenu) {
  Script(4);
  To(5);  // steps 0, 1, 3 and 4 typed the four sentences, step 2 none
  EXPECT_EQ(dm->sentencesLeft(), 0u);
  dm->DisplayNextSentence();
  // The call on the empty queue does not advance the counter. The main menu is the active scene
  // one frame later.
  EXPECT_EQ(dm->DialogCounter(), 5);
  rt.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

}  // namespace
