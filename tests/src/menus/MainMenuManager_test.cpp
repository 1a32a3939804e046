// The main menu: the level load behind the loading screen, the settings it
// leaves for the level, and the news banner.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/MenuFixture.h"

using namespace engine;

namespace {

TEST_F(MenuFixture, TheMenuClearsTheTutorialFlagWhenItOpens) {
  EXPECT_EQ(Prefs::GetString("Tutorial"), "false");
}

TEST_F(MenuFixture, ALevelLoadsBehindTheLoadingScreenAfterAKeyAndTheWipe) {
  menu->LoadLevel(1);
  // Loading leaves the first two pages active and switches the other four off.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pages[i]->activeSelf(), i < 2) << "page " << i;
  EXPECT_TRUE(loadingScreen->activeSelf());
  EXPECT_TRUE(mainCanvas->enabled());
  Sprite* shown = loadingScreen->GetComponent<Image>()->sprite.get();
  // Either artwork may be chosen, so both are accepted.
  EXPECT_TRUE(shown == art[0].get() || shown == art[1].get());

  std::vector<std::string> percents;
  for (int i = 0; i < 4; ++i) {
    rt.Step();
    percents.push_back(percent->text);
  }
  // The load waits at 0.9 of its progress, and that counts as full: the percentage is a share of
  // 0.9, so a progress of 0.3 reads 33%.
  EXPECT_EQ(percents, (std::vector<std::string>{"0%", "33%", "66%", "100%"}));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_FALSE(percent->enabled());
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(emblem->sprite, anyKey);
  EXPECT_EQ(emblem->rectTransform()->sizeDelta, Vec2(300, 80));

  // Held at 0.9 until a key is pressed.
  rt.Run(30);
  // Still the test's own scene. The level is loaded but may not open yet, and the wipe has not
  // begun to grow.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
  EXPECT_EQ(wipe->rectTransform()->sizeDelta.x, 0);

  Input::Enqueue(InputEvent::KeyDown(KeyCode::Space));
  rt.Step();
  // The wipe speeds up as it grows. At a steady 0.05 a frame it would be only 0.75 wide after the
  // 14 further frames counted below, nowhere near the screen's width.
  EXPECT_FLOAT_EQ(wipe->rectTransform()->sizeDelta.x, 0.05f);
  // The level may start once the wipe is wider than the 1280-pixel screen.
  int frames = 0;
  // The cap of 40 makes a level that never opens fail the count and not hang the test.
  while (!GameObject::Find("LevelMarker") && frames < 40) {
    rt.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 14);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(Prefs::GetString("Tutorial"), "false");
  Input::Enqueue(InputEvent::KeyUp(KeyCode::Space));
}

// The loads are requested one after another with no frame between them, and the flag is what the
// preferences hold straight afterwards.
struct TutorialCase {
  const char* label;
  std::vector<int> loads;
  const char* flag;
  const char* scene;  // the scene that opens
};
class TutorialFlagTest : public MenuFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialFlagTest, OnlyTheLoadThatStartsSetsTheTutorialFlag) {
  const TutorialCase& c = GetParam();
  for (int index : c.loads) menu->LoadLevel(index);
  EXPECT_EQ(Prefs::GetString("Tutorial"), c.flag);
  // Four frames bring the load to 100%, so after five it is waiting for a press. A mouse button
  // serves as well as a key, and the 20 frames that follow cover the wipe.
  rt.Run(5);
  Input::Enqueue(InputEvent::MouseDown(0));
  rt.Run(20);
  EXPECT_NE(GameObject::Find(c.scene), nullptr);
  Input::Enqueue(InputEvent::MouseUp(0));
}
// With 1 then 7, the second request comes while the first is loading: it neither sets the flag nor
// changes the scene. With 12 then 5, the first names no scene and must not block the second.
INSTANTIATE_TEST_SUITE_P(Table, TutorialFlagTest,
                         ::testing::Values(TutorialCase{"Tutorial", {7}, "true", "TutorialMarker"},
                                           TutorialCase{"TutorialWhileLoading", {1, 7}, "false", "LevelMarker"},
                                           TutorialCase{"NoSuchScene", {12, 5}, "false", "Level5Marker"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MenuFixture, TheBannerSlidesEachPictureInAndItsButtonOpensThatSlidesLink) {
  RectTransform* sliding = slidingPicture->rectTransform();
  // The first slide starts on the menu's first frame.
  EXPECT_EQ(slidingPicture->sprite, news[0]);
  // The picture starts at 464 and moves 8 a frame, so one frame in it stands at 456.
  EXPECT_EQ(sliding->anchoredPosition, Vec2(456, -129));
  // The moving caption shows the banner's own line, not the slide's.
  EXPECT_EQ(slidingCaption->text, "News from the front");
  rt.Run(74);
  // 74 frames at 8 each take it 592 further, from 456 to -136. On the next frame it jumps back to
  // 464 and the resting picture takes over the slide.
  EXPECT_EQ(sliding->anchoredPosition, Vec2(-136, -129));
  EXPECT_FALSE(restingPicture->enabled());
  rt.Step();
  EXPECT_EQ(sliding->anchoredPosition, Vec2(464, -129));
  EXPECT_EQ(restingPicture->sprite, news[0]);
  EXPECT_TRUE(restingPicture->enabled());
  EXPECT_TRUE(restingButton->GetComponent<Image>()->enabled());
  EXPECT_EQ(restingCaption->text, "News from the front");

  // Waits for the next slide to come to rest. The sliding picture is at 464 both before and after
  // a slide, so the first loop waits for it to leave and the second for its return; the second
  // alone would end at once.
  auto settleNext = [&] {
    while (sliding->anchoredPosition.x == 464) rt.Step();
    while (sliding->anchoredPosition.x != 464) rt.Step();
  };
  restingButton->onClick.Invoke();
  settleNext();
  EXPECT_EQ(restingPicture->sprite, news[1]);
  restingButton->onClick.Invoke();
  settleNext();
  EXPECT_EQ(restingPicture->sprite, news[2]);
  restingButton->onClick.Invoke();  // an ftp link: refused, never handed on
  EXPECT_TRUE(rt.LogContains("ftp://c.example/2"));
  // The banner goes round: after the third picture comes the first again, and its button opens the
  // first link once more.
  settleNext();
  EXPECT_EQ(restingPicture->sprite, news[0]);
  restingButton->onClick.Invoke();
  // Four clicks, three addresses: the refused link leaves no entry.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/0", "http://b.example/1", "https://a.example/0"}));
}

struct ShortBannerFixture : MenuFixture {
  // One link for three pictures, set up before the menu's first frame.
  void Configure() override { menu->urls = {"https://a.example/0"}; }
};

TEST_F(ShortBannerFixture, ABannerWithoutALinkForEachPictureStandsStillAndSaysWhy) {
  rt.Run(3);
  EXPECT_TRUE(rt.LogContains("MainMenuManager.urls: 1 links for 3 pictures"));
  // The starting place. A working banner has already left it after one frame.
  EXPECT_EQ(slidingPicture->rectTransform()->anchoredPosition, Vec2(464, -129));
}

// The first call shows the selection canvas. The second hides it and opens the loadout through the
// stack.
TEST_F(MenuFixture, TheCanvasTogglesOpenTheLoadoutThroughTheStackWithoutStoppingTime) {
  menu->ChangeMenuCanvas();
  EXPECT_TRUE(select->enabled());
  menu->ChangeMenuCanvas();
  EXPECT_FALSE(select->enabled());
  ASSERT_EQ(stack->equipedCanvass.size(), 1u);
  EXPECT_EQ(stack->equipedCanvass[0].get(), loadout);
  // The loadout is on the stack at once but shown only after the stack's wait, hence the two
  // frames below.
  EXPECT_FALSE(loadout->enabled());
  rt.Run(2);
  EXPECT_TRUE(loadout->enabled());
  // Inside a level, opening a canvas sets the time scale to 0; in the menu it stays at 1.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // The options canvas opens and closes within the call, with no frames to wait for.
  menu->OptionsMenu();
  EXPECT_TRUE(options->enabled());
  menu->OptionsMenu();
  EXPECT_FALSE(options->enabled());
}

}  // namespace
