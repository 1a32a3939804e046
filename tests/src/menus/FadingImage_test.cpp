// The curtain a level opens behind: its slide once the pools are ready and
// what the level begins with at the end of it.
#include <gtest/gtest.h>

#include "battle/ObjectPooler.h"
#include "engine/platform/Quality.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "menus/DialogueManager.h"
#include "menus/DialogueTrigger.h"
#include "enemies/HoldSpawner.h"
#include "menus/FadingImage.h"
#include "src/battle/BattleFixture.h"

using namespace engine;

namespace {

// A level with a curtain on a 1080 by 720 screen. The derived fixtures change the level through
// Arrange, which runs at the end of Configure.
struct Curtain : BattleFixture {
  RectTransform* curtain = nullptr;
  ObjectPooler* pooler = nullptr;

  void Configure() override {
    // Set before the curtain is built, because its width follows from the screen: 2808 is 2.6
    // times 1080.
    Quality::SetScreenSize(1080, 720);
    pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    GameObject* canvas = GameObject::Create("CurtainCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* go = GameObject::Create("Curtain");
    go->transform()->SetParent(canvas->transform(), false);
    curtain = RectTransform::Ensure(go);
    curtain->anchorMin = {0, 0};
    // Both anchors sit on the left edge but span the full height, so the size delta's x is the
    // whole width and a y of 0 means as tall as the canvas.
    curtain->anchorMax = {0, 1};
    go->AddComponent<Image>();
    go->AddComponent<FadingImage>();
    Arrange();
  }
  virtual void Arrange() {}
  // The screen size is static, so it is put back for the tests that follow.
  void TearDown() override { Quality::SetScreenSize(1280, 720); }

  // The offsets the curtain takes, frame by frame, until it is hidden or stops.
  std::vector<float> Slide() {
    std::vector<float> xs;
    // The limit ends the loop for a curtain that stops without hiding; a full slide needs fewer
    // than 30 moves.
    for (int i = 0; i < 60 && curtain->gameObject()->activeSelf(); ++i) {
      float x = curtain->anchoredPosition.x;
      // Repeated offsets are dropped, so frames spent waiting or standing still add nothing. The
      // offset is read before the step, so the last entry is the last one seen while the curtain
      // was active.
      if (xs.empty() || xs.back() != x) xs.push_back(x);
      rt.Step();
    }
    return xs;
  }
  static std::vector<float> Offsets(float last) {
    std::vector<float> out;
    // Whole hundreds are exact in a float, so the lists can be compared for equality. A last
    // offset of 2700 gives 28 entries, counting the 0.
    for (float x = 0; x <= last; x += 100) out.push_back(x);
    return out;
  }
};

TEST_F(Curtain, OnAScreen1080WideItSlidesInStepsOf100AndHidesAfterTheStepAt2700) {
  EXPECT_EQ(curtain->sizeDelta, Vec2(2808, 0));
  EXPECT_FALSE(pooler->done);  // the ready signal is taken
  EXPECT_EQ(Slide(), Offsets(2700));
  EXPECT_FALSE(curtain->gameObject()->activeSelf());
}

struct HoldTheLineCurtain : Curtain {
  void Arrange() override {
    core->gameMode = Core::GameMode::HoldTheLine;
    GameObject::Create("WaveSpawner")->AddComponent<HoldSpawner>();
  }
};

TEST_F(HoldTheLineCurtain, InHoldTheLineItSlidesToTheEndOfItsWidthAndStays) {
  // The curtain is 2808 wide, so 2800 is the last whole step that fits; another would reach 2900.
  EXPECT_EQ(Slide(), Offsets(2800));
  // More frames after the slide has ended, to show that the curtain neither hides late nor creeps
  // on.
  rt.Run(10);
  EXPECT_TRUE(curtain->gameObject()->activeSelf());
  EXPECT_EQ(curtain->anchoredPosition.x, 2800);
}

struct TutorialCurtain : Curtain {
  DialogueManager* box = nullptr;
  Text* name = nullptr;
  void Arrange() override {
    Prefs::SetString("Tutorial", "true");
    GameObject* go = GameObject::Create("DialogueBox");
    box = go->AddComponent<DialogueManager>();
    name = MakeText("Name");
    box->commanderNameText = name;
    auto* trigger = go->AddComponent<DialogueTrigger>();
    trigger->dialogue.commanderName = "Sergeant";
    trigger->dialogue.sentences = {"Welcome.", "Place a rifleman."};
  }
};

TEST_F(TutorialCurtain, TheDialogueOpensWhenTheSlideEndsNotWhenTheLevelStarts) {
  // Ten frames cannot cover the 27 moves to 2700, so the curtain is still in the way and the
  // dialogue must not have begun.
  rt.Run(10);
  EXPECT_EQ(box->DialogCounter(), 0);
  Slide();
  EXPECT_EQ(box->DialogCounter(), 1);
  EXPECT_EQ(name->text, "Sergeant");
  EXPECT_FALSE(curtain->gameObject()->activeSelf());
}

// Sets the tutorial flag but adds neither the dialogue box nor its trigger.
struct TutorialFlagWithoutDialogue : Curtain {
  void Arrange() override { Prefs::SetString("Tutorial", "true"); }
};

TEST_F(TutorialFlagWithoutDialogue, ALevelWithoutTheDialogueStillOpens) {
  Slide();
  EXPECT_FALSE(curtain->gameObject()->activeSelf());
  // The missing dialogue is reported in the log and does not stop the curtain from hiding.
  EXPECT_TRUE(rt.LogContains("no dialogue to start"));
}

}  // namespace
