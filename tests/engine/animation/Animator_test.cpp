/*
 * Steps a runtime by hand and checks what animators do with the time: which events fire, which
 * state they end in, and which values their curves write. Controllers come from the fixture
 * folder, and the numbers expected here depend on the clips and transitions in those files. Events
 * are observed through a list of calls shared by all probes in the process, so its order shows the
 * order of delivery. Warnings are counted in the runtime's log. Most tests set up an animator,
 * advance it by chosen steps, and compare its state or the call list after each stage.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "AnimationProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(EventProbe);
ENGINE_REGISTER_COMPONENT(CurveProbe);
ENGINE_REGISTER_COMPONENT(Vanisher);

// Sends its parent's animator to state "Rest" when it wakes.
class RestOnEnable : public engine::Component {
 public:
  // A missing parent or a parent without an animator is passed over. The test that uses this adds
  // the component before the parent has its animator, so a call that early must do nothing.
  void OnEnable() override {
    if (auto* a = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<engine::Animator>() : nullptr)
      a->Play("Rest");
  }
  static void Reflect(engine::TypeBuilder<RestOnEnable>&) {}
};
ENGINE_REGISTER_COMPONENT(RestOnEnable);

using engine::Animator;
using engine::GameObject;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // The call list is static and outlives each test; without clearing it, Joined() would begin with
  // calls from an earlier test in the same process.
  AnimatorTest() : rt(Options()) { EventProbe::calls().clear(); }

  // Static because it runs in the constructor's initialiser list, before rt exists: the content
  // folder has to be in the options the runtime is built from.
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.contentDir = FRONTLINE_FIXTURES_DIR "/animation";
    return o;
  }

  // An object with an event probe and an animator playing `controller`.
  Animator* Make(const std::string& controller, const std::string& label = "e") {
    GameObject* go = GameObject::Create(label);
    go->AddComponent<EventProbe>()->label = label;
    Animator* a = go->AddComponent<Animator>();
    a->SetController(controller);
    return a;
  }

  // Counts over the whole log of this test's runtime, so numbers add up within a test and a later
  // check includes earlier warnings.
  int Warnings(const std::string& text) const {
    int n = 0;
    for (auto& l : rt.log()) n += l.kind == engine::LogKind::Warning && l.message.find(text) != std::string::npos;
    return n;
  }

  engine::Runtime rt;
};

// ---- events --------------------------------------------------------------------

struct PassCase {
  const char* what;
  const char* state;
  float speed;
  // Frame times in seconds, one runtime step for each; the clip advances by each of them times
  // speed.
  std::vector<float> steps;
  const char* expected;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.what; }

// AnimatorTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EventPasses : public AnimatorTest, public ::testing::WithParamInterface<PassCase> {};

// The looping clip has events at 0 (Hit 0), 0.25 (Hit 1) and 0.75 (Hit 2);
// "Once" does not loop and has Hit(9) at 0.5.
TEST_P(EventPasses, EachEventFiresOncePerPass) {
  const PassCase& c = GetParam();
  Animator* a = Make("Events");
  a->Play(c.state);
  a->speed = c.speed;
  for (float dt : c.steps) rt.Step(dt);
  EXPECT_EQ(EventProbe::Joined(), c.expected) << c.what;
}

// The loop lasts 1 s. In the jump over the wrap, the first step goes from 0 to 0.8 and fires 0, 1
// and 2; the second goes to 1.6 and passes 1.0 and 1.25, firing 0 and 1. At speed 10 the steps
// reach 0.5 and then 2.9, so three passes give nine calls in time order, none skipped or merged.
INSTANTIATE_TEST_SUITE_P(
    Animator, EventPasses,
    ::testing::Values(
        PassCase{"small steps", "Loop", 1, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                 "e.Hit(0) e.Hit(1) e.Hit(2)"},
        PassCase{"one step over all three", "Loop", 3, {0.3f}, "e.Hit(0) e.Hit(1) e.Hit(2)"},
        PassCase{"steps across the wrap", "Loop", 1, {0.3f, 0.3f, 0.3f, 0.3f}, "e.Hit(0) e.Hit(1) e.Hit(2) e.Hit(0)"},
        PassCase{"one step jumping the wrap", "Loop", 4, {0.2f, 0.2f}, "e.Hit(0) e.Hit(1) e.Hit(2) e.Hit(0) e.Hit(1)"},
        PassCase{"one step over several loops", "Loop", 10, {0.05f, 0.24f},
                 "e.Hit(0) e.Hit(1) e.Hit(2) e.Hit(0) e.Hit(1) e.Hit(2) e.Hit(0) e.Hit(1) e.Hit(2)"},
        PassCase{"a clip that does not loop", "Once", 1, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, "e.Hit(9)"},
        PassCase{"a step far past its end", "Once", 5, {0.33f, 0.33f}, "e.Hit(9)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimatorTest, EventsReachEveryComponentWithTheMethodAndCarryTheirArgument) {
  Animator* a = Make("Events", "a");
  auto* second = a->gameObject()->AddComponent<EventProbe>();
  second->label = "b";
  a->gameObject()->AddComponent<CurveProbe>();  // has none of the methods
  a->Play("Kinds");
  rt.Step(0.25f);
  rt.Step(0.25f);
  // Each event goes to all components that have the method before the next event is sent, in the
  // order the components were added.
  EXPECT_EQ(EventProbe::Joined(),
            "a.Hit(7) b.Hit(7) a.Note(0.5) b.Note(0.5) a.Say(bang) b.Say(bang) a.Ping b.Ping");
}

// One way to stop an animator: apply(a, true) freezes it and apply(a, false) undoes exactly that.
struct FreezeCase {
  const char* how;
  std::function<void(Animator*, bool frozen)> apply;
};
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.how; }

class Freezing : public AnimatorTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freezing, ADisabledAnimatorKeepsItsTimeEventsAndParameters) {
  GameObject* parent = GameObject::Create("Parent");
  Animator* a = Make("Events");
  // The "parent inactive" case reads the parent without a null check, so the animator's object
  // must have one.
  a->transform()->SetParent(parent->transform());
  a->Play("Loop");
  rt.Step(0.1f);
  ASSERT_EQ(EventProbe::Joined(), "e.Hit(0)");

  GetParam().apply(a, true);
  // Unfrozen, this second would carry the clip from 0.1 to 1.1 and fire Hit(1), Hit(2) and Hit(0)
  // again.
  for (int i = 0; i < 10; ++i) rt.Step(0.1f);
  EXPECT_EQ(EventProbe::Joined(), "e.Hit(0)") << GetParam().how;
  EXPECT_NEAR(a->normalizedTime(), 0.1f, 1e-5f) << GetParam().how;

  GetParam().apply(a, false);
  // Goes on from 0.1 to 0.3 and so passes only the event at 0.25. Waking neither restarts the
  // state, which would repeat Hit(0), nor makes up for the frozen time.
  rt.Step(0.2f);
  EXPECT_EQ(EventProbe::Joined(), "e.Hit(0) e.Hit(1)") << GetParam().how;

  // Parameters set while frozen are kept, and no transition runs meanwhile.
  a->SetController("Logic");
  GetParam().apply(a, true);
  a->SetBool("Walking", true);
  rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Idle");
  GetParam().apply(a, false);
  EXPECT_TRUE(a->GetBool("Walking"));
  rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Walk") << GetParam().how;
}

INSTANTIATE_TEST_SUITE_P(
    Animator, Freezing,
    ::testing::Values(FreezeCase{"component disabled", [](Animator* a, bool f) { a->setEnabled(!f); }},
                      FreezeCase{"object inactive", [](Animator* a, bool f) { a->gameObject()->SetActive(!f); }},
                      FreezeCase{"parent inactive",
                                 [](Animator* a, bool f) { a->transform()->parent()->gameObject()->SetActive(!f); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimatorTest, EventsAddedAtRunTimeBelongToThatAnimatorOnly) {
  Animator* mine = Make("Events", "mine");
  Animator* other = Make("Events", "other");
  mine->AddEvent("Loop", 0.5f, "Say", std::string("extra"));
  // Created after the event was added, so it would receive the event too if AddEvent had changed
  // the controller that animators share.
  Animator* later = Make("Events", "later");
  for (Animator* a : {mine, other, later}) a->speed = 3;
  rt.Step(0.2f);  // 0 .. 0.6
  rt.Step(0.2f);  // .. 1.2
  rt.Step(0.2f);  // .. 1.8

  std::vector<std::string> extra;
  for (auto& c : EventProbe::calls())
    if (c.find("Say") != std::string::npos) extra.push_back(c);
  // At speed 3 the steps end at 0.6, 1.2 and 1.8, so the event at 0.5 is passed twice, at 0.5 and
  // at 1.5.
  EXPECT_EQ(extra, (std::vector<std::string>{"mine.Say(extra)", "mine.Say(extra)"}));
}

// A handler that deactivates the object freezes the animator at that event:
// later events of the same step wait until the object is active again.
TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectHoldsBackTheRestOfTheStep) {
  Animator* a = Make("Events");
  a->gameObject()->AddComponent<Vanisher>();
  a->Play("Loop");
  a->AddEvent("Loop", 0.2f, "Vanish");
  rt.Step(0.3f);
  EXPECT_EQ(EventProbe::Joined(), "e.Hit(0) vanish");
  // The step was to reach 0.3, but time stops at the event that froze the animator. The next step
  // runs from 0.2 to 0.3, so Hit(1) at 0.25 still comes and "vanish" is not repeated.
  EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-5f);
  a->gameObject()->SetActive(true);
  rt.Step(0.1f);
  EXPECT_EQ(EventProbe::Joined(), "e.Hit(0) vanish e.Hit(1)");
}

TEST_F(AnimatorTest, AnAnimatorFromASceneFilePlaysItsController) {
  rt.LoadSceneFile(FRONTLINE_FIXTURES_DIR "/animation/Gunner.json");
  rt.Step(0.2f);  // at speed 2: 0 .. 0.4
  // Hit(1) at 0.25 shows that the speed in the scene file was applied; at speed 1 the clip would
  // only have reached 0.2.
  EXPECT_EQ(EventProbe::Joined(), "gunner.Hit(0) gunner.Hit(1)");
  EXPECT_EQ(engine::GameObject::Find("Gunner")->GetComponent<Animator>()->currentStateName(), "Loop");
}

// ---- parameters and transitions --------------------------------------------------

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
  Animator* a = Make("Logic");
  a->SetTrigger("Fire");  // Idle -> Shot also needs Ready
  for (int i = 0; i < 5; ++i) rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Idle");
  // GetBool also reads triggers: true while the trigger is set and not yet consumed.
  EXPECT_TRUE(a->GetBool("Fire"));

  a->SetBool("Ready", true);
  rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Shot");
  EXPECT_FALSE(a->GetBool("Fire"));

  // Consumed: once Shot ends, Idle stays although Ready is still set.
  for (int i = 0; i < 8; ++i) rt.Step(0.1f);
  // Shot lasts 0.5 s, so 0.8 s covers its end. A trigger still set would have started a second
  // Shot by now.
  EXPECT_EQ(a->currentStateName(), "Idle");

  a->SetTrigger("Fire");
  // Ready is still true, so only the reset keeps Idle from going to Shot.
  a->ResetTrigger("Fire");
  rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOfAStateThatDoesNotLoopIsItsEnd) {
  Animator* a = Make("Logic");
  a->Play("Shot");  // 0.5 s, exit time 1
  rt.Step(0.2f);
  rt.Step(0.2f);
  EXPECT_EQ(a->currentStateName(), "Shot");
  // Normalized time is a share of the clip: 0.4 s of 0.5 s is 0.8. The next step passes the end,
  // and the 0.1 s left over is not carried into Idle.
  EXPECT_NEAR(a->normalizedTime(), 0.8f, 1e-5f);
  rt.Step(0.2f);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_NEAR(a->normalizedTime(), 0.f, 1e-6f);
}

// Walk loops and leaves at exit time 0.5 once Walking is false: the exit
// time comes once per pass, so a condition that becomes true after it waits
// for the next pass.
TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesOncePerPass) {
  Animator* a = Make("Logic");
  a->SetBool("Walking", true);
  // A tiny step is enough to take the transition, and Walk then starts at 0, which the sums below
  // rely on.
  rt.Step(0.01f);
  ASSERT_EQ(a->currentStateName(), "Walk");
  rt.Step(0.3f);
  a->SetBool("Walking", false);
  rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "Walk");  // at 0.4
  rt.Step(0.2f);
  EXPECT_EQ(a->currentStateName(), "Idle");  // crossed 0.5

  a->SetBool("Walking", true);
  rt.Step(0.01f);
  ASSERT_EQ(a->currentStateName(), "Walk");
  rt.Step(0.3f);
  rt.Step(0.3f);  // past 0.5 while still walking
  a->SetBool("Walking", false);
  rt.Step(0.2f);
  rt.Step(0.3f);
  EXPECT_EQ(a->currentStateName(), "Walk");  // at 1.1
  // Normalized time keeps counting past 1 in a looping state: 0.6 + 0.2 + 0.3 = 1.1. The next two
  // steps reach 1.4 and 1.6, so the exit point of the second pass, 1.5, is crossed by the last
  // one.
  EXPECT_NEAR(a->normalizedTime(), 1.1f, 1e-4f);
  rt.Step(0.3f);
  rt.Step(0.2f);
  EXPECT_EQ(a->currentStateName(), "Idle");  // crossed 1.5
}

struct SpeedCase {
  float animatorSpeed, parameter, dt, expected;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.animatorSpeed << " x " << c.parameter; }

class StateSpeed : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

// Reload (1 s) runs at its speed times the float parameter "Speed".
TEST_P(StateSpeed, TimeAdvancesByFrameTimeTimesBothSpeeds) {
  const SpeedCase& c = GetParam();
  Animator* a = Make("Logic");
  a->Play("Reload");
  a->speed = c.animatorSpeed;
  a->SetFloat("Speed", c.parameter);
  rt.Step(c.dt);
  EXPECT_NEAR(a->normalizedTime(), c.expected, 1e-5f);
}

// Expected is dt times both speeds, as the state lasts 1 s: 0.5 x 2 x 0.25 = 0.25. A parameter of
// 0 holds the state where it is.
INSTANTIATE_TEST_SUITE_P(Animator, StateSpeed,
                         ::testing::Values(SpeedCase{1, 1, 0.25f, 0.25f}, SpeedCase{1, 2, 0.25f, 0.5f},
                                           SpeedCase{0.5f, 2, 0.25f, 0.25f}, SpeedCase{2, 0.5f, 0.2f, 0.2f},
                                           SpeedCase{1, 0, 0.3f, 0}));

TEST_F(AnimatorTest, TimeScaleSlowsAnimators) {
  Animator* a = Make("Logic");
  a->Play("Reload");
  engine::Time::setTimeScale(0.5f);
  rt.Step(0.2f);
  // The scale is set through a static call and not on this runtime, so it is put back right after
  // the one step that needs it.
  engine::Time::setTimeScale(1);
  EXPECT_NEAR(a->normalizedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownParameterNamesWarnOncePerAnimatorAndName) {
  Animator* a = Make("Logic", "a");
  Animator* b = Make("Logic", "b");
  a->SetBool("Nope", true);
  a->SetFloat("Nope", 1);
  EXPECT_FALSE(a->GetBool("Nope"));
  // Setting and reading the same unknown name, through calls of different types, share one
  // warning.
  EXPECT_EQ(Warnings("\"Nope\""), 1);
  a->SetTrigger("Other");
  EXPECT_EQ(Warnings("\"Other\""), 1);
  b->SetInteger("Nope", 2);
  // The second warning comes from b, which keeps its own record; the three calls on a still count
  // as one.
  EXPECT_EQ(Warnings("\"Nope\""), 2);
  // The wrong kind of value for a known name is ignored too.
  a->SetFloat("Ammo", 0);
  a->SetFloat("Ammo", 0);
  EXPECT_EQ(a->GetInteger("Ammo"), 5);
  EXPECT_EQ(Warnings("\"Ammo\""), 1);
}

TEST_F(AnimatorTest, SwappingTheControllerKeepsParametersOfTheSameNameAndType) {
  Animator* a = Make("SwapA");
  a->SetBool("Ready", true);
  a->SetFloat("Speed", 3.5f);
  a->SetInteger("OnlyInA", 7);
  // Moves the old state off 0, so that the time of 0 after the swap shows a fresh start.
  rt.Step(0.3f);

  a->SetController("SwapB");
  EXPECT_EQ(a->currentStateName(), "StartB");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  EXPECT_TRUE(a->GetBool("Ready"));
  EXPECT_EQ(a->GetInteger("Speed"), 4);  // was a float: the new default
  EXPECT_FLOAT_EQ(a->GetFloat("OnlyInB"), 2.5f);
  EXPECT_EQ(a->GetInteger("OnlyInA"), 0);

  a->controller = "SwapA";  // the field works the same
  // No step lies between the assignment and this read, so a new controller name must take effect
  // without waiting for a frame.
  EXPECT_EQ(a->currentStateName(), "InA");
  EXPECT_TRUE(a->GetBool("Ready"));
}

// ---- curves ------------------------------------------------------------------------

struct CurveCase {
  // Steps add up to 0.25, 0.5, 0.75 and 1.05 s; the remaining fields are the values expected at
  // those times.
  float step;  // seconds since the previous row
  float anchoredY, alpha;
  bool cardEnabled;
  float positionX, pitch;
  bool flagActive;
};

TEST_F(AnimatorTest, CurvesDriveTransformsReflectedFieldsAndActiveFlags) {
  GameObject* soldier = GameObject::Create("Soldier");
  GameObject* card = GameObject::Create("Card");
  GameObject* flag = GameObject::Create("Flag");
  card->transform()->SetParent(soldier->transform());
  flag->transform()->SetParent(card->transform());
  auto* probe = card->AddComponent<CurveProbe>();
  Animator* a = soldier->AddComponent<Animator>();
  a->controller = "Curves";

  const CurveCase rows[] = {
      {0.25f, -75, 0, false, 2.5f, 10, false},
      {0.25f, -50, 1, true, 5, 20, false},
      {0.25f, -25, 1, true, 7.5f, 10, true},
      {0.3f, 0, 1, true, 10, 0, true},  // held at the end
  };
  float t = 0;
  for (const CurveCase& r : rows) {
    rt.Step(r.step);
    t += r.step;
    SCOPED_TRACE("t = " + std::to_string(t));
    EXPECT_NEAR(probe->anchoredPosition.y, r.anchoredY, 1e-3f);
    EXPECT_FLOAT_EQ(probe->anchoredPosition.x, 5);  // channels not animated stay
    EXPECT_FLOAT_EQ(probe->color.a, r.alpha);
    EXPECT_EQ(probe->enabled(), r.cardEnabled);
    EXPECT_NEAR(soldier->transform()->localPosition().x, r.positionX, 1e-3f);
    // The signed difference from 0 is compared, so a pitch reported as 360 instead of 0 still
    // matches.
    EXPECT_NEAR(engine::math::DeltaAngle(0, soldier->transform()->localEulerAngles().x), r.pitch, 1e-3f);
    EXPECT_EQ(flag->activeSelf(), r.flagActive);
  }
  // One curve aims at a path where no object exists; it warns once in four steps and does not stop
  // the other curves.
  EXPECT_EQ(Warnings("no object at \"Missing\""), 1);
}

// A curve that wakes an object whose OnEnable switches state ends the old
// state's curves there: the rest of them are not applied over the new state.
TEST_F(AnimatorTest, ACurveWhoseWakingSwitchesStateAppliesNoMoreOfTheOldClip) {
  GameObject* soldier = GameObject::Create("Soldier");
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform()->SetParent(soldier->transform());
  lamp->AddComponent<RestOnEnable>();
  // Must be inactive before the clip plays, since it is the curve's activation that has to trigger
  // OnEnable.
  lamp->SetActive(false);
  Animator* a = soldier->AddComponent<Animator>();
  a->controller = "Wake";

  rt.Step(0.5f);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_EQ(a->currentStateName(), "Rest");
  // In the step that switches, neither the remaining curves of the old clip nor those of Rest move
  // the soldier. Rest sets x to 1 in the step after.
  EXPECT_FLOAT_EQ(soldier->transform()->localPosition().x, 0);
  rt.Step(0.1f);
  EXPECT_FLOAT_EQ(soldier->transform()->localPosition().x, 1);
}

}  // namespace
