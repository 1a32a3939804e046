/*
 * Checks how the options screen turns stored preferences, the processor count and the display
 * modes into settings, and how a change is written back. Most tests prepare the process-wide state
 * first, then let Make build the screen and run the step in which it starts, and read the lists,
 * the preferences and the engine's settings afterwards. Calling Make again in the same test stands
 * for the next scene: the preferences carry over while the Options is new. The last test loads a
 * real level instead, to compare the HUD's scale after a change of resolution.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Core.h"
#include "control/CameraManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "menus/CanvasManager.h"
#include "menus/Options.h"
#include "progression/ItemManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct OptionsTest : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};

  // Processor count and mode list are static and would otherwise reach the next test.
  void TearDown() override {
    Application::SetProcessorCount(0);
    Quality::SetResolutions({});
  }

  // The entries are labelled with their own index. The resolution list is made with none, because
  // Options fills it itself.
  Dropdown* List(const char* name, int entries) {
    auto* d = GameObject::Create(name)->AddComponent<Dropdown>();
    std::vector<std::string> texts;
    for (int i = 0; i < entries; ++i) texts.push_back(std::to_string(i));
    d->AddOptions(texts);
    return d;
  }
  // An Options with all six lists and the two volume sliders, made the way a scene makes it.
  Options* Make(int processors) {
    Application::SetProcessorCount(processors);
    auto* o = GameObject::Create("Options")->AddComponent<Options>();
    o->resolutionDropdwon = List("Res", 0);
    o->shadowsDropdown = List("Shadows", 2);
    o->TextureDropdown = List("Texture", 4);
    o->ppDropdown = List("PP", 2);
    o->antiAliasingDropdown = List("AA", 4);
    o->cameraShakeDropdown = List("Shake", 2);
    o->audioSlider = GameObject::Create("Audio")->AddComponent<Slider>();
    o->musicSlider = GameObject::Create("Music")->AddComponent<Slider>();
    // Wired as in a scene, so setting a dropdown's value in a test runs the matching Options
    // method.
    o->cameraShakeDropdown->onValueChanged.AddListener([o](int i) { o->ChangeClouds(i); });
    o->shadowsDropdown->onValueChanged.AddListener([o](int i) { o->ChangeShadows(i); });
    o->resolutionDropdwon->onValueChanged.AddListener([o](int i) { o->SetResolution(i); });
    auto* shake = GameObject::Create("Camera")->AddComponent<CameraShake>();
    o->cloudsProjector = shake;
    // The first step comes last, so the screen starts with all its lists and sliders assigned.
    rt.Step();
    return o;
  }
};

TEST_F(OptionsTest, TheDeviceClassChoosesTheDefaultsThatAreStored) {
  // Four processors get the high defaults and three the low ones. The stored text is not always
  // the list's entry: for pp, "1" is entry 0 and "2" is entry 1, while for the other three the
  // number and the entry agree.
  struct Case {
    int processors;
    const char *shadows, *texture, *pp, *aa;
    int entries[4];  // shadows, texture, pp, anti-aliasing
  } cases[] = {{4, "0", "0", "1", "1", {0, 0, 0, 1}}, {3, "1", "2", "2", "3", {1, 2, 1, 3}}};
  for (const Case& c : cases) {
    // Without this the second case would find the first one's stored values and never choose
    // defaults.
    Prefs::DeleteAll();
    Options* o = Make(c.processors);
    EXPECT_EQ(Prefs::GetString("shadows"), c.shadows) << c.processors;
    EXPECT_EQ(Prefs::GetString("texture"), c.texture) << c.processors;
    EXPECT_EQ(Prefs::GetString("pp"), c.pp) << c.processors;
    EXPECT_EQ(Prefs::GetString("antiAlaising"), c.aa) << c.processors;
    EXPECT_EQ(o->shadowsDropdown->value(), c.entries[0]);
    EXPECT_EQ(o->TextureDropdown->value(), c.entries[1]);
    EXPECT_EQ(o->ppDropdown->value(), c.entries[2]);
    EXPECT_EQ(o->antiAliasingDropdown->value(), c.entries[3]);
  }
}

TEST_F(OptionsTest, StoredValuesOutsideTheirRangeCountAsAbsentOrAreRewritten) {
  // The three bad values end differently: 5 is rewritten to 0, "7" is replaced by the device's
  // default and "x" stays as it is.
  Prefs::SetInt("clouds", 5);
  Prefs::SetString("texture", "7");
  Prefs::SetString("antiAlaising", "x");
  Options* o = Make(4);
  EXPECT_EQ(o->cameraShakeDropdown->value(), 0);
  EXPECT_EQ(Prefs::GetInt("clouds"), 0);
  EXPECT_EQ(Prefs::GetString("texture"), "0");        // the high default
  EXPECT_EQ(Prefs::GetString("antiAlaising"), "x");   // left alone
  EXPECT_TRUE(o->cloudsProjector->enabled());
  // Entry 0 leaves the effect on and entry 1 turns it off, so the argument reads as the list's
  // index and not as a flag for "on".
  o->ChangeClouds(1);
  EXPECT_FALSE(o->cloudsProjector->enabled());
  EXPECT_EQ(Prefs::GetInt("clouds"), 1);
}

TEST_F(OptionsTest, TheResolutionListFiltersModesAndKeepsTheChosenEntryForLaterScenes) {
  Quality::SetDisplaySize(1920, 1080);
  // Of these five modes two entries remain. The 640 x 480 mode and the one at 30 Hz are left out,
  // and 1920 x 1080 at 59 and at 60 Hz share one label.
  Quality::SetResolutions({{640, 480, 60}, {1280, 720, 60}, {1600, 900, 30}, {1920, 1080, 59}, {1920, 1080, 60}});
  Options* o = Make(4);
  EXPECT_EQ(o->resolutionLabels(), (std::vector<std::string>{"1280 x 720", "1920 x 1080"}));
  EXPECT_EQ(o->resolutionDropdwon->value(), 1);
  // Preselecting the current screen's entry is not a choice, so nothing is stored until the list
  // is changed.
  EXPECT_FALSE(Prefs::HasKey("resSet"));
  // Goes through the listener to SetResolution, which stores the entry and switches the screen.
  o->resolutionDropdwon->setValue(0);
  EXPECT_EQ(Prefs::GetInt("Res"), 0);
  EXPECT_EQ(Prefs::GetString("resSet"), "Yes");
  EXPECT_EQ(Quality::screenWidth(), 1280);

  // The next scene switches to the stored entry at start; one beyond the
  // list takes the current screen's.
  struct Case {
    int stored;
    int entry;
    int width;
  } cases[] = {{0, 0, 1280}, {9, 1, 1920}};
  for (const Case& c : cases) {
    // The screen is set back to full size first, so a width of 1280 can only come from the stored
    // entry.
    Quality::SetScreenSize(1920, 1080);
    Prefs::SetInt("Res", c.stored);
    Options* next = Make(4);
    EXPECT_EQ(next->resolutionDropdwon->value(), c.entry) << c.stored;
    EXPECT_EQ(Quality::screenWidth(), c.width) << c.stored;
  }

  // With no mode passing, the current screen is listed.
  Quality::SetResolutions({{640, 480, 60}});
  Options* none = Make(4);
  EXPECT_EQ(none->resolutionLabels(), (std::vector<std::string>{"1920 x 1080"}));
}

TEST_F(OptionsTest, StoredVolumesSetTheMixerInDecibels) {
  // A stored 0.5 is a linear volume: 20 * log10(0.5) is about -6.02 dB. A stored 0 means 0 dB,
  // which is full volume and not silence, and -80 is taken as decibels and puts the slider at 0.
  // With nothing stored the result is the same as for 0.
  struct Case {
    bool stored;
    float value;
    float db;
    float slider;
  } cases[] = {{false, 0, 0, 1}, {true, 0.5f, -6.0206f, 0.5f}, {true, -80, -80, 0}, {true, 0, 0, 1}};
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetFloat("Audio", c.value);
    Options* o = Make(4);
    // A value no case expects, so a pass shows that the mixer really wrote one.
    float db = 99;
    ASSERT_TRUE(AudioMixer::GetFloat("AudioVol", db));
    EXPECT_NEAR(db, c.db, 0.01f) << c.value;
    EXPECT_FLOAT_EQ(o->audioSlider->value(), c.slider) << c.value;
  }
}

TEST_F(OptionsTest, CameraSpeedScalesTheRigFromItsSceneSpeedsAndZeroChangesNothing) {
  GameObject* store = GameObject::Create("ItemManager");
  store->tag = "ItemManager";
  auto* im = store->AddComponent<ItemManager>();
  // The rig keeps the speeds it was made with: 5, 5 and 45.
  auto* rig = GameObject::Create("CameraRig")->AddComponent<CameraManager>();
  Options* o = Make(3);
  o->cameraManager = rig;
  // Cleared so that the check after the call with zero shows that nothing was saved.
  Files::Remove(ItemManager::SavePath());
  im->camera_Sen = 0.7f;
  o->SetCameraSpeed(0);
  EXPECT_FLOAT_EQ(im->camera_Sen, 0.7f);
  EXPECT_FLOAT_EQ(rig->lateralSpeed, 5);
  EXPECT_FALSE(Files::Exists(ItemManager::SavePath()));
  // Each call scales the scene's speeds, not the last ones.
  for (float v : {2.0f, 1.0f}) {
    o->SetCameraSpeed(v);
    EXPECT_FLOAT_EQ(rig->inOustSpeed, 5 * (1 + 1.5f * v)) << v;
    EXPECT_FLOAT_EQ(rig->lateralSpeed, 5 * (1 + 1.5f * v)) << v;
    EXPECT_FLOAT_EQ(rig->rotateSpeed, 45 * (1 + 1.5f * v)) << v;
    EXPECT_FLOAT_EQ(im->camera_Sen, v);
  }
  EXPECT_TRUE(Files::Exists(ItemManager::SavePath()));
}

TEST_F(OptionsTest, AHighDeviceAppliesTheStoredSensitivityToTheRigAtStart) {
  GameObject* store = GameObject::Create("ItemManager");
  store->tag = "ItemManager";
  auto* im = store->AddComponent<ItemManager>();
  im->camera_Sen = 2;
  auto* rig = GameObject::Create("CameraRig")->AddComponent<CameraManager>();
  Application::SetProcessorCount(4);
  // Built by hand instead of by Make, because the rig and the slider must be assigned before the
  // first step, in which the sensitivity is applied.
  auto* o = GameObject::Create("Options")->AddComponent<Options>();
  o->cameraSenSilder = GameObject::Create("Sensitivity")->AddComponent<Slider>();
  o->cameraManager = rig;
  rt.Step();
  // The stored sensitivity of 2 gives the factor 1 + 1.5 * 2 = 4.
  EXPECT_FLOAT_EQ(rig->lateralSpeed, 5 * 4);
}

TEST_F(OptionsTest, TheBackKeyInTheMenuClosesTheTopCanvasOnlyAboveTheFirst) {
  GameObject* cm = GameObject::Create("CanvasManager");
  cm->tag = "CanvasManager";
  auto* stack = cm->AddComponent<CanvasManager>();
  Make(4);
  auto* a = GameObject::Create("A")->AddComponent<Canvas>();
  auto* b = GameObject::Create("B")->AddComponent<Canvas>();
  stack->OpenCanvas(a);
  rt.Run(30);
  // Press and release are delivered in different steps, so each call is a complete key stroke.
  auto back = [&] {
    Input::Enqueue(InputEvent::KeyDown(KeyCode::Escape));
    rt.Step();
    Input::Enqueue(InputEvent::KeyUp(KeyCode::Escape));
    rt.Run(30);
  };
  back();
  // With one canvas open the key changes nothing. Below, the second canvas makes it two and the
  // key brings it back to one.
  EXPECT_EQ(stack->equipedCanvass.size(), 1u);
  stack->OpenCanvas(b);
  rt.Run(30);
  back();
  EXPECT_EQ(stack->equipedCanvass.size(), 1u);
}

}  // namespace

namespace {

// Choosing a resolution inside a level re-scales its HUD by the rule the
// battle laid it out with, not by the menus' table, which is half of it.
TEST(OptionsInALevel, AChosenResolutionKeepsTheHudAtTheBattlesScale) {
  TempFolder data;
  RuntimeOptions ro;
  ro.dataDir = data.path();
  Runtime rt(ro);
  Quality::SetDisplaySize(1920, 1080);
  Quality::SetResolutions({{1280, 720, 60}, {1920, 1080, 60}});
  rt.LoadScene(1);
  rt.Run(3);
  Options* options = nullptr;
  // The level's Options is found by its component, since the test does not know the name of its
  // object.
  for (GameObject* g : World::instance().AllObjects())
    if (auto* o = g->GetComponent<Options>()) options = o;
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->resolutionLabels().front(), "1280 x 720");
  options->SetResolution(0);
  rt.Run(3);
  Canvas* hud = GameObject::FindWithTag("Canvas")->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(hud->scaleFactor(), Core::CanvasScaleForWidth(1280));
  // There is no fixture here to reset the static mode list, so the test does it itself.
  Quality::SetResolutions({});
}

}  // namespace
