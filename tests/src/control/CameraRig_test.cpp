// The camera rig and its two input sources: the rig's figures and limits,
// the mouse's edge bands, right-drag and wheel, and the touch pan and pinch.
#include <gtest/gtest.h>

#include <cmath>

#include "control/CameraManager.h"
#include "control/KeyboardInputManager.h"
#include "control/MouseController.h"
#include "control/MouseInputManager.h"
#include "control/NewCommanderController.h"
#include "control/OrthographicZoomStrategy.h"
#include "control/PerspectiveZoomStrategy.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Quality.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Each step is given this length explicitly, so the expected movements can be computed and do not
// depend on how fast the machine runs.
constexpr float kFrame = 1.f / 60.f;

// A rig with two cameras plus both input sources, each on its own object. The sources hold no
// pointer to the rig; they reach it through static events that the rig subscribes to. The folder
// is declared before the runtime because members are built in that order and the options read its
// path.
struct RigFixture : ::testing::Test {
  TempFolder data;
  Runtime rt{[this] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/core/content";
    return o;
  }()};
  CameraManager* rig = nullptr;
  Camera* cam1 = nullptr;
  Camera* cam2 = nullptr;
  ItemManager* items = nullptr;

  void SetUp() override {
    Time::setTimeScale(1);
    // These flags are static and outlive a test. One left set would block the touch pan in the
    // next test.
    MouseController::clickedSolider = MouseController::clickedMine = false;
    NewCommanderController::aim = false;
    GameObject* im = GameObject::Create("ItemManager");
    im->tag = "ItemManager";
    // The touch pan depends on this object's camera_Sen; the pan test sets it to 0 to show that
    // nothing moves then.
    items = im->AddComponent<ItemManager>();
    rig = MakeRig(false);
    GameObject::Create("Mouse")->AddComponent<MouseInputManager>();
    GameObject::Create("Touch")->AddComponent<KeyboardInputManager>();
    // One frame lets the new components start before a test sends them input.
    Frame();
  }
  void TearDown() override { Time::setTimeScale(1); }

  // Builds a pivot with two child cameras and puts the manager on it. Each call overwrites cam1
  // and cam2, so after a second call they belong to the newer rig, while the member rig changes
  // only if the caller stores the result.
  CameraManager* MakeRig(bool orthographic) {
    GameObject* pivot = GameObject::Create("CameraRig");
    for (const char* name : {"Main Camera", "Backdrop"}) {
      GameObject* c = GameObject::Create(name);
      c->transform()->SetParent(pivot->transform(), false);
      Camera* cam = c->AddComponent<Camera>();
      cam->orthographic = orthographic;
      cam->fieldOfView = 30;
      (name[0] == 'M' ? cam1 : cam2) = cam;
    }
    // Added last, when the cameras are already children with their projection set: the kind of
    // zoom strategy follows from the first camera's projection.
    auto* r = pivot->AddComponent<CameraManager>();
    // Wide enough that the small movements of most tests stay clear of the limits; the bounds test
    // narrows them.
    r->minBounds = Vec2(-100, -100);
    r->maxBounds = Vec2(100, 100);
    return r;
  }

  // Queues the events ahead of a single step, so that step handles all of them. With no events the
  // pointer and buttons keep their last state, which is how a drag or an edge band is held over
  // many frames.
  void Frame(std::vector<InputEvent> events = {}, float dt = kFrame) {
    for (auto& e : events) InputScript::Push(0, e);
    rt.Step(dt);
  }
  Vec3 Pivot() const { return rig->transform()->position(); }
  float Yaw() const { return rig->transform()->eulerAngles().y; }
  // Where the mouse's edge bands leave the pivot after one frame at p.
  Vec3 MoveAt(Vec2 p, std::vector<InputEvent> more = {}) {
    rig->transform()->setPosition(Vec3(0));
    // The motion goes in front of the other events, so a wheel turn passed along happens with the
    // pointer already at p.
    more.insert(more.begin(), InputEvent::MouseMove(p));
    Frame(more);
    return Pivot();
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RigFixture, StartsFromTheOffsetAndMovesTurnsByThe0003Factors) {
  // The offset (0, 14, -10) has a length of about 17.205. Scaled to the starting zoom level of 5
  // it gives 14 / 17.205 * 5 = 4.0687 and -10 / 17.205 * 5 = -2.9062.
  ExpectNear(cam1->transform()->localPosition(), Vec3(0, 4.0687f, -2.9062f));
  ExpectNear(cam2->transform()->localPosition(), cam1->transform()->localPosition());
  // Both look at the pivot lifted by lookAtOffset.
  Vec3 towards = math::Normalized(Vec3(0, 2, 0) - cam1->transform()->position());
  ExpectNear(cam1->transform()->forward(), towards);
  ExpectNear(cam2->transform()->forward(), towards);
  EXPECT_EQ(rig->mainInQustSpeed, 5);
  EXPECT_EQ(rig->mainRotateSpeed, 45);

  // One second of real time in the top band, even with the game stopped.
  Time::setTimeScale(0);
  Frame({InputEvent::MouseMove({640, 710})});
  for (int i = 1; i < 60; ++i) Frame();
  // 5 * 0.003 * 1 s = 0.015, reached at time scale 0, so panning runs on real time.
  ExpectNear(Pivot(), Vec3(0, 0, 0.015f));
  // One second of right-drag to the right of the start.
  Frame({InputEvent::MouseMove({640, 360}), InputEvent::MouseDown(1)});
  Frame({InputEvent::MouseMove({700, 360})});
  for (int i = 1; i < 60; ++i) Frame();
  // 45 * 0.003 * 1 s = 0.135 degrees. The frame that presses the button adds nothing, because the
  // pointer is still at the start of the drag.
  EXPECT_NEAR(Yaw(), 0.135f, 1e-4f);
}

TEST_F(RigFixture, WheelZoomsOnGameTimeWithinTheLimits) {
  auto* zoom = dynamic_cast<PerspectiveZoomStrategy*>(rig->zoomStrategyForTests());
  ASSERT_TRUE(zoom);
  const float start = zoom->currentZoomLevel;
  // The middle of the screen keeps the edge bands out of it, so only the wheel acts.
  Frame({InputEvent::MouseMove({640, 360}), InputEvent::Wheel(1)});
  const float notch = start - zoom->currentZoomLevel;
  // 3 / 60 * 0.003 * 4 = 0.0006 for one wheel notch at time scale 1.
  EXPECT_NEAR(notch, 3 * kFrame * 0.003f * 4, 1e-6f);  // forward zooms in
  Time::setTimeScale(2.5f);
  float before = zoom->currentZoomLevel;
  Frame({InputEvent::Wheel(-1)});
  // The same notch at scale 2.5 moves 0.0015. Unlike panning and turning, zooming is multiplied by
  // the time scale.
  EXPECT_NEAR(zoom->currentZoomLevel - before, 2.5f * notch, 1e-6f);
  Time::setTimeScale(0);
  before = zoom->currentZoomLevel;
  Frame({InputEvent::Wheel(1)});
  EXPECT_EQ(zoom->currentZoomLevel, before) << "a stopped game does not zoom";
  Time::setTimeScale(1);

  // Limits: the perspective strategy stops at them and does nothing at or past them.
  zoom->ZoomIn(*cam1, 100, 2);
  // 5 - 100 would fall far below the near limit, so the level stops at 2.
  EXPECT_EQ(zoom->currentZoomLevel, 2);
  ExpectNear(cam1->transform()->localPosition(), zoom->normalizedCameraPostion * 2.f);
  zoom->currentZoomLevel = 1;
  zoom->ZoomIn(*cam1, 0.5f, 2);
  // The level already lies below the near limit of 2. It is neither lowered further nor lifted to
  // 2.
  EXPECT_EQ(zoom->currentZoomLevel, 1);
  zoom->ZoomOut(*cam1, 100, 16);
  EXPECT_EQ(zoom->currentZoomLevel, 16);

  // The orthographic one sets the size and clamps, also from below the near limit.
  OrthographicZoomStrategy ortho(*cam1, 5);
  EXPECT_EQ(cam1->orthographicSize, 5);
  cam1->orthographicSize = 1;
  ortho.ZoomIn(*cam1, 0.5f, 2);
  // 1 - 0.5 = 0.5 is raised to the limit of 2, where the perspective strategy would have left the
  // value alone.
  EXPECT_EQ(cam1->orthographicSize, 2);
  ortho.ZoomOut(*cam1, 100, 16);
  EXPECT_EQ(cam1->orthographicSize, 16);
}

TEST_F(RigFixture, AnOrthographicFirstCameraGetsTheOrthographicStrategy) {
  // Switches the fixture's own rig off, so that the new one is examined alone.
  rig->gameObject()->SetActive(false);
  CameraManager* other = MakeRig(true);
  EXPECT_TRUE(dynamic_cast<OrthographicZoomStrategy*>(other->zoomStrategyForTests()));
  EXPECT_EQ(cam1->orthographicSize, 5);
  // The orthographic rig keeps the full offset. The perspective one has the same direction but a
  // length equal to its zoom level.
  ExpectNear(cam1->transform()->localPosition(), Vec3(0, 14, -10));
}

TEST_F(RigFixture, BoundsHoldEachAxisApartAndTinySumsCarryOver) {
  rig->minBounds = Vec2(-1, -1);
  rig->maxBounds = Vec2(1, 1);
  // So fast that one frame covers 10000 / 60 * 0.003 = 0.5, enough to cross the limit on one axis
  // and not on the other.
  rig->inOustSpeed = rig->lateralSpeed = 10000;
  rig->transform()->setPosition(Vec3(0.9f, 3, 0));
  Frame({InputEvent::MouseMove({1270, 710})});  // the corner: right and forward
  // 0.9 + 0.5 = 1.4 is cut to 1, while z still gets its whole 0.5. Holding one axis at its limit
  // must not swallow the other's movement.
  EXPECT_EQ(Pivot().x, 1);
  EXPECT_NEAR(Pivot().z, 10000 * kFrame * 0.003f > 1 ? 1 : 10000 * kFrame * 0.003f, 1e-4f);
  EXPECT_EQ(Pivot().y, 3) << "the height is left alone";

  // A sum below about 0.00001 is neither applied nor reset.
  rig->inOustSpeed = 5;
  rig->transform()->setPosition(Vec3(0));
  Frame({InputEvent::MouseMove({640, 710})}, 0.000004f);
  EXPECT_EQ(Pivot(), Vec3(0));
  // The pointer is still in the top band, so even an empty frame adds its share: the sum is
  // 0.000008, still under the threshold.
  Frame({}, 0.000004f);
  EXPECT_EQ(Pivot(), Vec3(0));
  Frame({}, 0.000004f);  // 0.000012 now: applied
  EXPECT_NEAR(Pivot().z, 0.000012f * 5 * 0.003f, 1e-9f);
}

TEST_F(RigFixture, SubscribesSixWhileEnabledAndADestroyedRigIsNeverCalled) {
  // Adds up the subscribers of three events on each of the two sources. With one rig enabled,
  // every event has one, which gives the 6.
  auto counts = [] {
    return KeyboardInputManager::OnMoveInput().count() + KeyboardInputManager::OnRotateInput().count() +
           KeyboardInputManager::OnZoomInput().count() + MouseInputManager::OnMoveInput().count() +
           MouseInputManager::OnRotateInput().count() + MouseInputManager::OnZoomInput().count();
  };
  EXPECT_EQ(counts(), 6);
  rig->setEnabled(false);
  EXPECT_EQ(counts(), 0);
  rig->setEnabled(true);
  EXPECT_EQ(counts(), 6);
  // A scene load destroys the rig; the events outlive it and must not reach it.
  rt.LoadSceneFile("scenes/Menu.json");
  Frame();
  EXPECT_EQ(counts(), 0);
  // Passes if it returns without a crash. A subscription left behind would call into the destroyed
  // rig here.
  MouseInputManager::OnMoveInput().Raise(Vec3(1, 0, 0));
}

// Pins what a handler may do to the event that is calling it: a removal takes effect at once, an
// addition from the next raise on.
TEST(InputEvent, SubscribersAddedOrRemovedDuringARaise) {
  InputManager::Event<InputManager::RotateInputHandler> e;
  std::vector<int> calls;
  // Declared ahead of the first handler, which captures it by reference; the real token is
  // assigned only after that handler is subscribed.
  InputManager::Event<InputManager::RotateInputHandler>::Token second = 0;
  e.Subscribe([&](float) {
    calls.push_back(1);
    e.Unsubscribe(second);
    e.Subscribe([&](float) { calls.push_back(3); });
  });
  second = e.Subscribe([&](float) { calls.push_back(2); });
  e.Raise(1.f);
  EXPECT_EQ(calls, (std::vector<int>{1})) << "the removed one is skipped, the added one waits";
  calls.clear();
  e.Raise(1.f);
  // The first handler runs again, removes a token that is already gone and adds one more
  // subscriber. Only the subscriber added during the first raise answers with 3; the newest waits
  // its turn.
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(RigFixture, MouseBandsAt1280x720) {
  // One frame in a band moves 0.003 * 5 / 60 = 0.00025, so the tolerance of 1e-6 used below tells
  // a move from none. At this size the right band starts just past x = 1216 and ends at 1344, with
  // 1344 included.
  const float w = 1280, h = 720, step = 0.003f * 5 * kFrame;
  struct Case {
    const char* what;
    Vec2 p;
    Vec3 moved;
  };
  const std::vector<Case> cases = {
      {"the 95 % line itself", {0.95f * w, 360}, {0, 0, 0}},
      {"inside the right band", {0.96f * w, 360}, {step, 0, 0}},
      {"4 % beyond the edge", {1.04f * w, 360}, {step, 0, 0}},
      {"5 % beyond, inclusive", {1.05f * w, 360}, {step, 0, 0}},
      {"the left band", {0.04f * w, 360}, {-step, 0, 0}},
      {"the top band", {640, 0.96f * h}, {0, 0, step}},
      {"the bottom band", {640, 0.04f * h}, {0, 0, -step}},
      {"below the screen, inclusive", {640, -0.05f * h}, {0, 0, -step}},
      {"a corner raises both", {0.97f * w, 0.97f * h}, {step, 0, step}},
      {"the middle", {640, 360}, {0, 0, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(MoveAt(c.p), c.moved, 1e-6f);
  }
  // 6 % beyond: nothing at all, not even the wheel.
  auto* zoom = dynamic_cast<PerspectiveZoomStrategy*>(rig->zoomStrategyForTests());
  const float level = zoom->currentZoomLevel;
  // x = 1356.8 lies past 1344, where the source raises nothing. The second move, back in the
  // middle, shows that the wheel works again.
  ExpectNear(MoveAt({1.06f * w, 360}, {InputEvent::Wheel(1)}), Vec3(0));
  EXPECT_EQ(zoom->currentZoomLevel, level);
  MoveAt({640, 360}, {InputEvent::Wheel(-1)});
  EXPECT_GT(zoom->currentZoomLevel, level) << "wheel back zooms out";
}

TEST_F(RigFixture, MouseFollowsTheScreenSizeAndIgnoresAPointerOfUnknownPlace) {
  // Before any motion the pointer rests at (0, 0), in the corner bands.
  rig->transform()->setPosition(Vec3(0));
  Frame();
  // (0, 0) would count as the left and bottom bands and push the rig away at startup, so the
  // position is ignored until the first motion.
  EXPECT_EQ(Pivot(), Vec3(0));
  Quality::SetScreenSize(1920, 1080);
  // At a width of 1920 the right band starts at 1824, so 1850 is inside it. 1260 was inside at a
  // width of 1280, where the line was 1216.
  EXPECT_NE(MoveAt({1850, 540}).x, 0) << "the right band of the new width";
  EXPECT_EQ(MoveAt({1260, 540}).x, 0) << "the old right band is the middle now";
  auto* zoom = dynamic_cast<PerspectiveZoomStrategy*>(rig->zoomStrategyForTests());
  const float level = zoom->currentZoomLevel;
  MoveAt({1500, 540}, {InputEvent::Wheel(1)});
  EXPECT_LT(zoom->currentZoomLevel, level) << "past 105 % of the old width the wheel still works";
  // The coordinates in the other tests assume 1280 by 720.
  Quality::SetScreenSize(1280, 720);
}

TEST_F(RigFixture, RightDragTurnsBySideOfTheStartOnly) {
  Frame({InputEvent::MouseMove({640, 360}), InputEvent::MouseDown(1)});
  Frame();
  EXPECT_EQ(Yaw(), 0) << "held without moving";
  Frame({InputEvent::MouseMove({639, 360})});
  // 0.003 * 45 / 60 = 0.00225 degrees a frame, well above the tolerance of 1e-4.
  const float one = 0.003f * 45 * kFrame;
  // DeltaAngle gives a signed difference, because a small turn to the left may be read back as an
  // angle just under 360.
  EXPECT_NEAR(math::DeltaAngle(0, Yaw()), -one, 1e-4f);
  Frame({InputEvent::MouseMove({400, 360})});
  // One pixel and 240 pixels to the left each add one step. Only the side counts.
  EXPECT_NEAR(math::DeltaAngle(0, Yaw()), -2 * one, 1e-4f) << "the rate does not grow with the distance";
  Frame({InputEvent::MouseMove({640, 360})});
  EXPECT_NEAR(math::DeltaAngle(0, Yaw()), -2 * one, 1e-4f);
  // The release comes before the motion, so the jump to 900 finds no drag in progress.
  Frame({InputEvent::MouseUp(1), InputEvent::MouseMove({900, 360})});
  EXPECT_NEAR(math::DeltaAngle(0, Yaw()), -2 * one, 1e-4f);
}

// The same rig, but with the mouse no longer acting as a finger, so that the scripted touches are
// the only ones.
struct TouchFixture : RigFixture {
  void SetUp() override {
    RigFixture::SetUp();
    Input::simulateTouchWithMouse = false;
  }
  // Makes one complete drag from a pivot at zero. The result is read before the finger lifts, and
  // the lift leaves no touch behind for the next drag.
  Vec3 Drag(Vec2 from, Vec2 to) {
    rig->transform()->setPosition(Vec3(0));
    Frame({InputEvent::TouchBegan(0, from)});
    Frame({InputEvent::TouchMoved(0, to)});
    Vec3 moved = Pivot();
    Frame({InputEvent::TouchEnded(0, to)});
    return moved;
  }
};

TEST_F(TouchFixture, OneFingerPansAgainstTheDragUnlessAGateHolds) {
  // 0.5 * 0.003 * 5 / 60 = 0.000125 for each pixel. A drag of 10 right and 4 up therefore moves
  // the pivot by -0.00125 in x and -0.0005 in z.
  const float per = 0.5f * 0.003f * 5 * kFrame;
  ExpectNear(Drag({600, 300}, {610, 304}), Vec3(-10 * per, 0, -4 * per), 1e-6f);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* button = GameObject::Create("Button");
  button->transform()->SetParent(canvas->transform(), false);
  auto* r = RectTransform::Ensure(button);
  // Anchors and pivot in the lower left corner put the 100 by 100 image under (50, 50), while the
  // drags from (600, 300) stay off it.
  r->anchorMin = r->anchorMax = Vec2(0, 0);
  r->pivot = Vec2(0, 0);
  r->sizeDelta = Vec2(100, 100);
  button->AddComponent<Image>();
  Frame();
  EXPECT_EQ(Drag({50, 50}, {60, 60}), Vec3(0)) << "over a widget";

  struct Gate {
    const char* what;
    bool* flag;
  };
  // Each flag is set alone and cleared again, so every gate is shown to stop the pan without help
  // from another.
  for (Gate g : {Gate{"unit in hand", &MouseController::clickedSolider}, Gate{"aiming", &NewCommanderController::aim},
                 Gate{"ability in hand", &MouseController::clickedMine}}) {
    SCOPED_TRACE(g.what);
    *g.flag = true;
    EXPECT_EQ(Drag({600, 300}, {640, 340}), Vec3(0));
    *g.flag = false;
  }
  Time::setTimeScale(0);
  EXPECT_EQ(Drag({600, 300}, {640, 340}), Vec3(0)) << "a stopped game";
  Time::setTimeScale(1);
  items->camera_Sen = 0;
  EXPECT_EQ(Drag({600, 300}, {640, 340}), Vec3(0)) << "no sensitivity";
}

TEST_F(TouchFixture, PinchStepsTheFieldOfViewByAFixedAmountWithinItsLimits) {
  cam1->fieldOfView = 30;
  Frame({InputEvent::TouchBegan(0, {500, 300}), InputEvent::TouchBegan(1, {700, 300})});
  // The first step compares against the last gesture's place: zero, so spread.
  Frame({InputEvent::TouchMoved(0, {490, 300}), InputEvent::TouchMoved(1, {710, 300})});
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 28.75f);
  // Holds the signed change of the field of view, not the gap between the fingers, which is 220
  // pixels here.
  EXPECT_FLOAT_EQ(KeyboardInputManager::distance, -1.25f);
  Frame({InputEvent::TouchMoved(0, {520, 300}), InputEvent::TouchMoved(1, {680, 300})});
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 30) << "pinched in: wider";
  Frame({InputEvent::TouchMoved(0, {530, 300}), InputEvent::TouchMoved(1, {690, 300})});
  // Both fingers slide by 10 and stay 160 apart. Only a growing gap narrows the view; an equal or
  // smaller one widens it by 1.25.
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 31.25f) << "the same distance widens too";
  Frame();
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 31.25f) << "no finger moved";

  cam1->fieldOfView = 54;
  Frame({InputEvent::TouchMoved(0, {540, 300}), InputEvent::TouchMoved(1, {680, 300})});
  // The gap shrinks from 160 to 140, so the view should widen to 55.25, and the clamp brings that
  // down to the upper limit of 44.
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 44) << "from outside the range into it";
  Frame({InputEvent::TouchMoved(0, {550, 300}), InputEvent::TouchMoved(1, {670, 300})});
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 44);
  cam1->fieldOfView = 10.5f;
  Frame({InputEvent::TouchMoved(0, {400, 300}), InputEvent::TouchMoved(1, {800, 300})});
  // 10.5 - 1.25 = 9.25 is raised to the lower limit of 10.
  EXPECT_FLOAT_EQ(cam1->fieldOfView, 10);

  // Lift one finger: the other pans and does not pinch.
  Frame({InputEvent::TouchEnded(1, {800, 300})});
  Frame();
  const float fov = cam1->fieldOfView;
  rig->transform()->setPosition(Vec3(0));
  Frame({InputEvent::TouchMoved(0, {410, 300})});
  EXPECT_EQ(cam1->fieldOfView, fov);
  // The remaining finger goes 10 pixels to the right, so the pivot goes left, as in a drag with
  // one finger.
  EXPECT_LT(Pivot().x, 0);
}

}  // namespace
