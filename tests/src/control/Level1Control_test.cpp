// The first battle of the game's own content played by scripted input: the
// camera rig steered by the mouse, the HUD's buttons kept clear of the edge
// bands that scroll the view.
#include <gtest/gtest.h>

#include <memory>

#include "battle/Core.h"
#include "control/CameraManager.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "engine/ui/Text.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "enemies/WaveSpawner.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct Level1Control : ::testing::Test {
  // Must stay declared before rt: the runtime's options read this folder's path while rt is being
  // built, and the folder then outlives the runtime.
  TempFolder data;
  Runtime rt{[this] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = FRONTLINE_CONTENT_DIR;
    return o;
  }()};
  CameraManager* rig = nullptr;

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    // Difficulty, enemy factor and time scale are static and outlive a test, so they are set anew
    // each time, before the scene loads.
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 0.7f;
    Time::setTimeScale(1);
    rt.LoadScene(1);
    Frames(180);
    rig = FindObjectOfType<CameraManager>();
    ASSERT_TRUE(rig);
  }
  void Frames(int n, std::vector<InputEvent> first = {}) {
    // Every event is queued before the first of the n frames, and the remaining frames run with
    // the pointer and keys as the events left them.
    for (auto& e : first) InputScript::Push(0, e);
    for (int i = 0; i < n; ++i) rt.Step(1.f / 60.f);
  }
};

TEST_F(Level1Control, EveryHudButtonLiesOutsideTheScrollBands) {
  const float w = 1280, h = 720;
  std::vector<GameObject*> targets;
  for (Button* b : FindObjectsOfType<Button>()) {
    const std::string& root = b->transform()->root()->gameObject()->name;
    if (root == "Canvas" || root == "PlaneCanvas") targets.push_back(b->gameObject());
  }
  auto* cc = FindObjectOfType<NewCommanderController>();
  ASSERT_TRUE(cc && cc->commanderImage);
  targets.push_back(cc->commanderImage->gameObject());  // the portrait's click aims
  // Guards against a loop over too few targets, which would pass without checking the HUD.
  EXPECT_GE(targets.size(), 10u);
  for (GameObject* g : targets) {
    auto* r = g->GetComponent<RectTransform>();
    Vec3 c[4];
    r->GetWorldCorners(c);
    SCOPED_TRACE(g->name);
    // The bands are a twentieth of the screen on each side, so a button must lie within 64 to 1216
    // across and 36 to 684 up. Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_GE(c[0].x, 0.05f * w);
    EXPECT_LE(c[2].x, 0.95f * w);
    EXPECT_GE(c[0].y, 0.05f * h);
    EXPECT_LE(c[2].y, 0.95f * h);
  }
}

TEST_F(Level1Control, TheMouseScrollsTurnsAndZoomsTheRig) {
  Transform* pivot = rig->transform();
  Camera* cam = rig->cam1.get();
  ASSERT_TRUE(cam && cam->gameObject()->CompareTag("MainCamera"));
  EXPECT_LE(cam->fieldOfView, 44);
  const Vec3 start = pivot->position();
  Frames(30, {InputEvent::MouseMove({640, 715})});  // the top band
  EXPECT_GT(pivot->position().z, start.z + 5) << "half a second of scrolling";
  Frames(30, {InputEvent::MouseMove({2, 360})});
  EXPECT_LT(pivot->position().x, start.x - 5);
  const float yaw = pivot->eulerAngles().y;
  // Moving to the middle first ends the edge scrolling and gives the drag its starting point.
  Frames(1, {InputEvent::MouseMove({640, 360}), InputEvent::MouseDown(1)});
  Frames(30, {InputEvent::MouseMove({700, 360})});
  Frames(1, {InputEvent::MouseUp(1)});
  // Thirty frames are half a second, hence 22.5 degrees. DeltaAngle keeps this right across the
  // full circle: from 350 to 12.5 it gives 22.5, not -337.5.
  EXPECT_NEAR(math::DeltaAngle(yaw, pivot->eulerAngles().y), 22.5f, 1.5f) << "45 degrees a second";
  // The camera is a child of the rig, so the length of its local position is its distance from the
  // pivot.
  const float distance = math::Magnitude(cam->transform()->localPosition());
  Frames(1, {InputEvent::Wheel(1)});
  EXPECT_LT(math::Magnitude(cam->transform()->localPosition()), distance - 3) << "a notch zooms in";
}

TEST_F(Level1Control, KeyOnePicksWithThePutMenuAndZDropsTheHand) {
  auto* mc = FindObjectOfType<MouseController>();
  Frames(2, {InputEvent::KeyDown(KeyCode::Alpha1)});
  Frames(1, {InputEvent::KeyUp(KeyCode::Alpha1)});
  ASSERT_TRUE(mc->currentUnit);
  EXPECT_TRUE(mc->putMenu->activeSelf());
  // Clears the ability cooldowns through the reference, so that Z is not refused for one still
  // running.
  for (float& t : Core::instance->cooldownTimes) t = 0;
  Frames(2, {InputEvent::KeyDown(KeyCode::Z)});
  Frames(1, {InputEvent::KeyUp(KeyCode::Z)});
  EXPECT_FALSE(mc->currentUnit);
  EXPECT_TRUE(Core::instance->placeButton->activeInHierarchy()) << "the mines wait to be placed";
}

TEST_F(Level1Control, TheFirstWaveLoadsTheCommanderWithOneShotOfEach) {
  auto* cc = FindObjectOfType<NewCommanderController>();
  ASSERT_TRUE(cc);
  EXPECT_EQ(cc->sniperMag + cc->bazookaMag, 0);
  // Waits at most 5400 frames, 90 seconds of game time, and stops on the frame the sniper magazine
  // fills. The bazooka's round must therefore be there by that same frame.
  for (int i = 0; i < 60 * 90 && cc->sniperMag == 0; ++i) rt.Step(1.f / 60.f);
  EXPECT_EQ(cc->sniperMag, 1);
  EXPECT_EQ(cc->bazookaMag, 1);
  EXPECT_EQ(cc->sniperAmmoText->text, "1");
  EXPECT_EQ(cc->bazookaAmmoText->text, "1");
}

}  // namespace
