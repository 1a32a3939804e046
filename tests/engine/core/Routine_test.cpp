/*
 * Drives coroutines hosted by components, and the fixed physics step, one frame at a time.
 * StartRoutine runs a body up to its first co_await; later parts run from inside Runtime::Step, at
 * the point that the awaited object asks for. Host bodies append words to a shared list, and the
 * tests compare that list to see what ran and in which order. World::routineCount() then shows
 * whether finished or stopped routines are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using namespace engine;

namespace {

// Holds routines that log their progress in steps. The list belongs to the component, so routines
// running side by side on one Host interleave their words in it.
class Host : public Component {
 public:
  std::vector<std::string> steps;
  // With n = 0 there is no wait at all, so the routine begins and ends inside StartRoutine.
  Routine Count(int n) {
    steps.push_back("begin");
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      steps.push_back("frame");
    }
    steps.push_back("end");
  }
  Routine GameWait(float s) {
    co_await WaitSeconds{s};
    steps.push_back("game");
  }
  Routine RealWait(float s) {
    co_await WaitRealtime{s};
    steps.push_back("real");
  }
  // The wait comes first so that the exception is thrown during a frame and not inside the
  // StartRoutine call.
  Routine Fails() {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  }
  Routine Fixed() {
    co_await WaitFixed{};
    steps.push_back(Time::inFixedStep() ? "fixed-in-step" : "fixed");
  }
  // Waits for one thing after another.
  Routine Mixed() {
    co_await NextFrame{};
    steps.push_back("m1");
    co_await WaitSeconds{0.04f};
    steps.push_back("m2");
    co_await EndOfFrame{};
    steps.push_back("m3");
    co_await NextFrame{};
    steps.push_back("m4");
  }
  // Starts another routine from inside its own step.
  Routine Spawns() {
    co_await NextFrame{};
    steps.push_back("s");
    StartRoutine(Count(1));
    steps.push_back("s-after");
    co_await NextFrame{};
    steps.push_back("s2");
  }
};
ENGINE_REGISTER_COMPONENT(Host);

// Runs a routine whose body belongs to another component.
class Other : public Component {
 public:
  int ticks = 0;
  // Never ends by itself and writes to a member after every wait, so it must not be resumed once
  // its Other is gone.
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};
ENGINE_REGISTER_COMPONENT(Other);

// The Runtime is a member, so it exists before SetUp creates the host object in it.
struct RoutineTest : ::testing::Test {
  Runtime rt;
  Host* host = nullptr;
  void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
  std::string Steps() const {
    std::string s;
    for (auto& x : host->steps) s += (s.empty() ? "" : " ") + x;
    return s;
  }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOneStepPerFrame) {
  host->StartRoutine(host->Count(2));
  EXPECT_EQ(Steps(), "begin");
  rt.Step();
  EXPECT_EQ(Steps(), "begin frame");
  rt.Step();
  EXPECT_EQ(Steps(), "begin frame frame end");
  EXPECT_EQ(World::instance().routineCount(), 0);
}

TEST_F(RoutineTest, EndsWithItsHostsDeactivationButNotWithItsDisable) {
  host->StartRoutine(host->Count(5));
  host->setEnabled(false);
  rt.Step();
  EXPECT_EQ(Steps(), "begin frame");
  // Switching the object off ends the routine for good. Switching it on again doesn't resume it,
  // so five more frames add no word.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  rt.Run(5);
  EXPECT_EQ(Steps(), "begin frame");
  EXPECT_EQ(World::instance().routineCount(), 0);
}

// Deactivation ends a routine however it comes: after other routines on the
// host have ended and been swept, through a parent, or on a second host.
TEST_F(RoutineTest, EndsWithADeactivationAfterEarlierRoutinesEnded) {
  GameObject* parent = GameObject::Create("parent");
  host->transform()->SetParent(parent->transform());
  Host* second = GameObject::Create("second")->AddComponent<Host>();
  struct Case {
    const char* name;
    GameObject* switched;
    Host* on;
  };
  for (const Case& c : {Case{"host", host->gameObject(), host}, Case{"parent", parent, host},
                        Case{"second", second->gameObject(), second}}) {
    SCOPED_TRACE(c.name);
    c.on->steps.clear();
    // Count(0) ends at once and Count(1) in the first of the two frames, so the host has had
    // routines come and go before the one that is to be cut off.
    c.on->StartRoutine(c.on->Count(0));
    c.on->StartRoutine(c.on->Count(1));
    rt.Run(2);
    c.on->StartRoutine(c.on->Count(5));
    rt.Step();
    c.switched->SetActive(false);
    c.switched->SetActive(true);
    rt.Run(5);
    // The last "begin frame" is Count(5), stopped after one of its five waits.
    EXPECT_EQ(c.on->steps, (std::vector<std::string>{"begin", "end", "begin", "frame", "end", "begin", "frame"}));
    EXPECT_EQ(World::instance().routineCount(), 0);
  }
}

// Each wait is honoured in turn, whatever came before it, and a routine
// started by another runs to its first wait at once and then waits its turn
// behind the ones started earlier.
TEST_F(RoutineTest, WaitsOfDifferentKindsInTurnAndRoutinesStartedByRoutines) {
  host->StartRoutine(host->Mixed());
  host->StartRoutine(host->Spawns());
  std::vector<std::string> frames;
  for (int f = 1; f <= 6; ++f) {
    rt.Step();
    frames.push_back(Steps());
    host->steps.clear();
  }
  // In frame 2 "s2" comes before "frame end", because Spawns was started before the Count it
  // launched. The 0.04 s wait begun in frame 1 is over in frame 4, where EndOfFrame still resumes
  // within the same frame, so "m2 m3" stand together and "m4" follows a frame later.
  EXPECT_EQ(frames, (std::vector<std::string>{"m1 s begin s-after", "s2 frame end", "", "m2 m3", "m4", ""}));
  EXPECT_EQ(World::instance().routineCount(), 0);
}

TEST_F(RoutineTest, IsRefusedOnAnInactiveObject) {
  host->gameObject()->SetActive(false);
  // A refused start returns the handle 0.
  EXPECT_EQ(host->StartRoutine(host->Count(1)), 0u);
  EXPECT_TRUE(rt.LogContains("couldn't be started"));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsGoOn) {
  host->StartRoutine(host->GameWait(0.5f));
  host->StartRoutine(host->RealWait(0.5f));
  Time::setTimeScale(0);
  rt.RunFor(1.0f);
  EXPECT_EQ(Steps(), "real");
  Time::setTimeScale(2);
  // At double speed 0.26 s of real time is 0.52 s of game time, just past the 0.5 s wait, none of
  // which had elapsed at scale zero.
  rt.RunFor(0.26f);
  EXPECT_EQ(Steps(), "real game");
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  RoutineHandle a = host->StartRoutine(host->Count(3));
  host->StartRoutine(host->GameWait(0.1f));
  // Stopped before any frame has run, so only its "begin" is logged, while the other routine on
  // the same host goes on.
  host->StopRoutine(a);
  rt.RunFor(0.5f);
  EXPECT_EQ(Steps(), "begin game");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLoggedWithItsHost) {
  host->StartRoutine(host->Fails(), "Fails");
  rt.Run(3);
  EXPECT_TRUE(rt.LogContains("Exception in Host.routine Fails on 'host': bad step"));
  // Three frames but one error: the routine isn't resumed after it has thrown.
  EXPECT_EQ(rt.CountLog(LogKind::Error), 1);
}

TEST_F(RoutineTest, WaitFixedResumesInsideThePhysicsStep) {
  host->StartRoutine(host->Fixed());
  // Slightly longer than the 0.02 s physics step, so one falls within this frame.
  rt.Step(0.021f);
  EXPECT_EQ(Steps(), "fixed-in-step");
}

TEST_F(RoutineTest, EndsWhenTheComponentWhoseCodeItRunsIsDestroyed) {
  GameObject* go = GameObject::Create("other");
  auto* other = go->AddComponent<Other>();
  host->StartRoutine(other->Tick());  // hosted here, code of `other`
  rt.Run(2);
  EXPECT_EQ(other->ticks, 2);
  Destroy(other);
  rt.Run(3);  // must not touch the destroyed component
  // The host is still alive and active here; losing the component that owns the body is enough to
  // end the routine.
  EXPECT_EQ(World::instance().routineCount(), 0);
}

class FixedCounter : public Component {
 public:
  int steps = 0;
  // Inside a physics step deltaTime is the fixed 0.02 s, whatever the time scale.
  void FixedUpdate() override {
    ++steps;
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  }
};
ENGINE_REGISTER_COMPONENT(FixedCounter);

TEST(FrameLoop, PhysicsStepsPerFrameFollowTheScaledTime) {
  struct Case {
    float scale;
    int minPerFrame, maxPerFrame;
  };
  // A frame of 1/60 s holds 0.0167 s of game time at scale 1, less than one step of 0.02 s, so a
  // frame gets 0 or 1. At 2.5 it holds 0.0417 s, which makes 2 and now and then 3 as the remainder
  // adds up.
  for (Case c : {Case{1.f, 0, 1}, Case{2.5f, 2, 3}, Case{0.f, 0, 0}}) {
    Runtime rt;
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    rt.Step();  // Start
    Time::setTimeScale(c.scale);
    for (int f = 0; f < 30; ++f) {
      int before = counter->steps;
      rt.Step(1.f / 60.f);
      int n = counter->steps - before;
      EXPECT_GE(n, c.minPerFrame) << "scale " << c.scale;
      EXPECT_LE(n, c.maxPerFrame) << "scale " << c.scale;
    }
    // Outside the physics step deltaTime is the scaled frame time, about 0.0417 s at scale 2.5.
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.scale / 60.f);
  }
}

}  // namespace
