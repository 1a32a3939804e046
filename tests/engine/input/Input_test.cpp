/*
 * Feeds events to the Input state frame by frame and checks what game code would read from it.
 * Events are queued with InputScript::Push and take effect in the next Runtime::Step, which also
 * clears whatever lasts for one frame only. Held keys, the pointer's position and running touches
 * carry over, so the rows of the tables are consecutive frames and depend on the ones before. One
 * test goes through SdlInput as well, to report the pointer leaving the window.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
  Runtime rt;
  // Queues `e` for the next frame and steps it.
  void Frame(std::vector<InputEvent> events = {}, float dt = 1.f / 60.f) {
    // All events are pushed before the single step, so they fall into the same frame, in the order
    // given.
    for (auto& e : events) InputScript::Push(0, e);
    rt.Step(dt);
  }
};

// held is the state at the end of the frame; down and up tell whether a press or a release
// happened during it. A tap within one frame thus has both down and up, but not held.
struct KeyFlags {
  bool held, down, up;
};

TEST_F(InputTest, KeyFlagsAcrossFrames) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    KeyFlags space;
  };
  // The order matters: the repeated press in the third row changes nothing only because the key is
  // still held from the first.
  const std::vector<Case> frames = {
      {"pressed", {InputEvent::KeyDown(KeyCode::Space)}, {true, true, false}},
      {"still held", {}, {true, false, false}},
      {"a repeat of the press changes nothing", {InputEvent::KeyDown(KeyCode::Space)}, {true, false, false}},
      {"released", {InputEvent::KeyUp(KeyCode::Space)}, {false, false, true}},
      {"idle", {}, {false, false, false}},
      {"tapped within one frame", {InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyUp(KeyCode::Space)},
       {false, true, true}},
  };
  for (auto& f : frames) {
    Frame(f.events);
    SCOPED_TRACE(f.what);
    EXPECT_EQ(Input::GetKey(KeyCode::Space), f.space.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.space.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.space.up);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  }
}

TEST_F(InputTest, AnyKeyCoversKeysAndMouseButtonsAndMouseButtonsHaveTheirOwnFlags) {
  Frame({InputEvent::MouseDown(1)});
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse buttons can also be read as keys: button 1 is KeyCode::Mouse1.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  Frame({InputEvent::MouseUp(1)});
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, MousePositionWheelAndTextLastOneFrame) {
  // Within a frame wheel turns add up, 1 + 2 = 3, and typed pieces are joined in order.
  Frame({InputEvent::MouseMove({-30, 900}), InputEvent::Wheel(1), InputEvent::Wheel(2), InputEvent::TextTyped("ab"),
         InputEvent::TextTyped("в")});
  EXPECT_EQ(Input::mousePosition(), Vec3(-30, 900, 0));  // outside a 1280x720 window
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
  EXPECT_EQ(Input::inputString(), "abв");
  Frame();
  // Only the wheel and the text are cleared by an empty frame; the position stays.
  EXPECT_EQ(Input::mousePosition(), Vec3(-30, 900, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, LeftMouseButtonDrivesTouchZero) {
  struct Case {
    std::vector<InputEvent> events;
    int count;
    TouchPhase phase;
    Vec2 position, delta;
  };
  // delta is the way moved since the previous frame: from (100, 50) to (110, 45) is (10, -5). The
  // frame of the release still reports its own movement, (10, 0), and the touch is gone one frame
  // later.
  const std::vector<Case> frames = {
      {{InputEvent::MouseMove({100, 50}), InputEvent::MouseDown(0)}, 1, TouchPhase::Began, {100, 50}, {0, 0}},
      {{InputEvent::MouseMove({110, 45})}, 1, TouchPhase::Moved, {110, 45}, {10, -5}},
      {{}, 1, TouchPhase::Stationary, {110, 45}, {0, 0}},
      {{InputEvent::MouseMove({120, 45}), InputEvent::MouseUp(0)}, 1, TouchPhase::Ended, {120, 45}, {10, 0}},
      {{}, 0, TouchPhase::Ended, {}, {}},
  };
  int n = 0;
  for (auto& f : frames) {
    Frame(f.events);
    SCOPED_TRACE("frame " + std::to_string(++n));
    ASSERT_EQ(Input::touchCount(), f.count);
    // With no touch there is nothing to fetch, and GetTouch throws for an index past the end.
    if (!f.count) continue;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, f.phase);
    EXPECT_EQ(t.position, f.position);
    EXPECT_EQ(t.deltaPosition, f.delta);
    EXPECT_TRUE(Input::isSimulatedTouch(0));
  }
}

TEST_F(InputTest, AClickWithinOneFrameStillReportsBeganThenEnded) {
  // Press and release arrive together, but a touch has one phase per frame. Ended is held back to
  // the next frame, so code that waits for either phase sees both.
  Frame({InputEvent::MouseDown(0), InputEvent::MouseUp(0)});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseTouchIsOffWhenTheSettingIsOff) {
  // Switches off only the touch made from the mouse; the button itself still reports.
  Input::simulateTouchWithMouse = false;
  Frame({InputEvent::MouseDown(0)});
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, RealTouchesKeepTheirIdsAndOrder) {
  // Touches are listed in order of arrival, not by finger id: 3 comes before 1.
  Frame({InputEvent::TouchBegan(3, {10, 10}), InputEvent::TouchBegan(1, {20, 20})});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::isSimulatedTouch(3));
  // The ended finger keeps its place in the list for this frame and is dropped in the next, which
  // moves finger 1 from index 1 to index 0. A finger must be followed by its fingerId, not by its
  // index.
  Frame({InputEvent::TouchMoved(1, {25, 20}), InputEvent::TouchEnded(3, {10, 10})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(5, 0));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, AxesFromArrowsAndLetters) {
  const float dt = 0.1f;  // the smoothed axis moves 3 units a second
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    float horizontal, horizontalRaw, vertical;
  };
  // Each frame of 0.1 s moves the smoothed axis by up to 0.3, so 0.9 stops at 1 instead of
  // reaching 1.2. On a change of direction it drops from 1 to 0 and moves on to -0.3 in the same
  // frame, where without the snap it would be at 0.7. The raw axis jumps straight to its target,
  // and opposite keys cancel to 0.
  const std::vector<Case> frames = {
      {"D pressed", {InputEvent::KeyDown(KeyCode::D)}, 0.3f, 1, 0},
      {"held", {}, 0.6f, 1, 0},
      {"held on", {}, 0.9f, 1, 0},
      {"reaches 1", {}, 1, 1, 0},
      {"D released, left arrow pressed: snaps to 0 first",
       {InputEvent::KeyUp(KeyCode::D), InputEvent::KeyDown(KeyCode::LeftArrow)},
       -0.3f,
       -1,
       0},
      {"released: falls back", {InputEvent::KeyUp(KeyCode::LeftArrow)}, 0, 0, 0},
      {"both directions cancel", {InputEvent::KeyDown(KeyCode::A), InputEvent::KeyDown(KeyCode::RightArrow)}, 0, 0, 0},
      {"W drives the vertical axis",
       {InputEvent::KeyUp(KeyCode::A), InputEvent::KeyUp(KeyCode::RightArrow), InputEvent::KeyDown(KeyCode::W)},
       0,
       0,
       0.3f},
  };
  for (auto& f : frames) {
    Frame(f.events, dt);
    SCOPED_TRACE(f.what);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), f.horizontal, 1e-5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), f.horizontalRaw);
    EXPECT_NEAR(Input::GetAxis("Vertical"), f.vertical, 1e-5);
  }
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
  // Asked twice on purpose: an unknown axis gives 0 each time, but the error is logged only once.
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 1);
  EXPECT_TRUE(rt.LogContains("no axis named \"Sideways\""));
}

}  // namespace

// Until the pointer first moves, and from its leaving the window until it
// moves again, its place is unknown: code that scrolls by the pointer's place
// must not take the resting (0, 0) or the last place before the exit.
TEST_F(InputTest, PointerPlaceIsKnownOnlyFromAMoveUntilTheWindowIsLeft) {
  Frame();
  EXPECT_FALSE(Input::mousePositionKnown());
  Frame({InputEvent::MouseMove({1300, 400})});  // a scripted move past the edge is known
  EXPECT_TRUE(Input::mousePositionKnown());
  // Built by hand and passed straight to the handler, so no real window has to lose the pointer.
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SdlInput::HandleEvent(leave);
  Frame();
  EXPECT_FALSE(Input::mousePositionKnown());
  // Leaving the window changes only whether the place is known. The last position can still be
  // read, so code that depends on it must ask mousePositionKnown() first.
  EXPECT_EQ(Input::mousePosition(), Vec3(1300, 400, 0));
  Frame({InputEvent::MouseMove({20, 30})});
  EXPECT_TRUE(Input::mousePositionKnown());
}
