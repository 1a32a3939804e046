/*
 * Checks that malformed controller JSON is refused with an error that names the source, the field
 * and the problem, and that loading by name shares one controller and survives a missing file.
 * Small string builders wrap a list of states, a clip or a condition mode in an otherwise complete
 * controller, so a row needs to spell out little more than its own mistake. The finished strings
 * sit in a static table, which is turned into test parameters and parsed one row per test. The
 * last test goes through a running engine instead and reads its log.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Json.h"
#include "engine/platform/LoadError.h"

using engine::AnimatorController;

namespace {

struct BadCase {
  const char* json;
  const char* where;    // the field named in the error
  const char* problem;  // and what is wrong with it
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter; without it
// the struct would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.where; }

class BadController : public ::testing::TestWithParam<BadCase> {};

constexpr const char* kState = R"({"name":"A"})";

// The result begins with "{" directly followed by "layers", so callers can drop that brace with
// substr(1) and put "{" and other members in front.
std::string Layer(const std::string& states, const std::string& transitions = "[]") {
  return R"({"layers":[{"states":)" + states + R"(,"transitions":)" + transitions + "}]}";
}

// FAIL records the failure and leaves the test. An exception of another type is not caught here
// and fails the test through GoogleTest.
TEST_P(BadController, IsRefusedNamingFileAndField) {
  const BadCase& c = GetParam();
  try {
    AnimatorController::Parse(engine::ParseJson(c.json, "ctl.json"), "ctl.json");
    FAIL() << "accepted " << c.json;
  } catch (const engine::LoadError& e) {
    const std::string m = e.what();
    // Searching backwards from position 0 can match only at the very start, so the source name has
    // to open the message.
    EXPECT_EQ(m.rfind("ctl.json: ", 0), 0u) << m;
    EXPECT_NE(m.find(c.where), std::string::npos) << m;
    EXPECT_NE(m.find(c.problem), std::string::npos) << m;
  }
}

// These strings are built at program start in the order they are written. They must stay above
// kCases, whose initialisers read them directly and through WithMode and Clip.
const std::string kStates = std::string("[") + kState + "]";
const std::string kTwoStates = std::string("[") + kState + R"(,{"name":"B"}])";
const std::string kBoolParameter = R"("parameters":[{"name":"On"}],)";
const std::string kTransitionOn = R"([{"from":"A","to":"B","conditions":[{"parameter":"On","mode":"%"}]}])";

// Puts the mode in place of the "%". WithMode("greater") gives states A and B, the bool parameter
// On, and a transition from A to B whose condition compares On by "greater".
std::string WithMode(const char* mode) {
  std::string t = kTransitionOn;
  t.replace(t.find('%'), 1, mode);
  return "{" + kBoolParameter + Layer(kTwoStates, t).substr(1);
}

std::string Clip(const std::string& clip) { return R"({"clips":[)" + clip + "]," + Layer(kStates).substr(1); }

// Each row holds the JSON, the field and the problem. The last two are searched for as substrings,
// so a field path may leave out its beginning, as "conditions[0].mode" does. The EventProbe row
// needs that component type to be registered in the test program, or the error would be about the
// type and not the field.
const std::string kCases[][3] = {
    {"{}", "layers", "at least one layer"},
    {Layer(R"([{"name":"A","colour":1}])"), "layers[0].states[0]", "unknown field"},
    {Layer(R"([{"name":"A","clip":"Nope"}])"), "layers[0].states[0].clip", "no clip named \"Nope\""},
    {Layer(R"([{"name":"A"},{"name":"A"}])"), "layers[0].states[1].name", "listed twice"},
    {Layer(kStates, R"([{"from":"A","to":"Z"}])"), "layers[0].transitions[0].to", "no state named \"Z\""},
    {Layer(kStates, R"([{"from":"Q","to":"A"}])"), "layers[0].transitions[0].from", "no state named \"Q\""},
    {Layer(kStates, R"([{"from":"A","to":"A","conditions":[{"parameter":"Gone"}]}])"),
     "transitions[0].conditions[0].parameter", "no parameter named \"Gone\""},
    {WithMode("greater"), "conditions[0].mode", "does not fit the bool parameter"},
    {WithMode("sometimes"), "conditions[0].mode", "unknown value \"sometimes\""},
    {R"({"parameters":[{"name":"T","type":"trigger"}],)" +
         Layer(kTwoStates, R"([{"from":"A","to":"B","conditions":[{"parameter":"T","mode":"false"}]}])").substr(1),
     "conditions[0].mode", "does not fit the trigger parameter"},
    {R"({"parameters":[{"name":"N","type":"int","default":1.5}],)" + Layer(kStates).substr(1),
     "parameters[0].default", "does not fit a int parameter"},
    {R"({"parameters":[{"name":"N","type":"number"}],)" + Layer(kStates).substr(1), "parameters[0].type",
     "unknown value"},
    {R"({"parameters":[{"name":"N"},{"name":"N"}],)" + Layer(kStates).substr(1), "parameters[1].name", "twice"},
    {"{" + kBoolParameter + Layer(R"([{"name":"A","speedParameter":"On"}])").substr(1),
     "layers[0].states[0].speedParameter", "no float parameter named \"On\""},
    {Layer(kStates, R"([{"from":"A","to":"A","exitTime":-1}])"), "transitions[0].exitTime", "0 or more"},
    {Clip(R"({"name":"C","length":0})"), "clips[0].length", "more than 0"},
    {Clip(R"({"name":"C","events":[{"time":2,"method":"M"}]})"), "clips[0].events[0].time", "within the clip"},
    {Clip(R"({"name":"C","events":[{"time":0.5}]})"), "clips[0].events[0].method", "needs a method"},
    {Clip(R"({"name":"C","curves":[{"component":"Nothing","field":"x","keys":[[0,1]]}]})"),
     "clips[0].curves[0].component", "unknown component type \"Nothing\""},
    {Clip(R"({"name":"C","curves":[{"component":"EventProbe","field":"label","keys":[[0,1]]}]})"),
     "clips[0].curves[0].field", "not a number"},
    {Clip(R"({"name":"C","curves":[{"component":"Transform","field":"position","keys":[[0,1]]}]})"),
     "clips[0].curves[0].field", "localPosition, localEulerAngles or localScale"},
    {Clip(R"({"name":"C","curves":[{"component":"Transform","field":"localScale","channel":3,"keys":[[0,1]]}]})"),
     "clips[0].curves[0].channel", "0 (x), 1 (y) or 2 (z)"},
    {Clip(R"({"name":"C","curves":[{"component":"GameObject","field":"active","keys":[[0.5,1],[0.2,0]]}]})"),
     "clips[0].curves[0].keys[1]", "must not go down"},
    {Clip(R"({"name":"C","curves":[{"component":"GameObject","field":"active"}]})"), "clips[0].curves[0].keys",
     "at least one key"},
};

// The pointers refer to strings owned by kCases, which has static storage, so they stay valid
// while the tests run.
std::vector<BadCase> Cases() {
  std::vector<BadCase> out;
  for (auto& c : kCases) out.push_back({c[0].c_str(), c[1].c_str(), c[2].c_str()});
  return out;
}

// Tests are named by row index, so a row inserted in the middle renames the ones after it.
INSTANTIATE_TEST_SUITE_P(AnimatorController, BadController, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(AnimatorControllerFile, IsLoadedOncePerProcessAndAMissingOneIsHarmless) {
  engine::RuntimeOptions o;
  o.contentDir = FRONTLINE_FIXTURES_DIR "/animation";
  engine::Runtime rt(o);
  EXPECT_EQ(AnimatorController::Load("Events").get(), AnimatorController::Load("Events").get());

  auto* a = engine::GameObject::Create("Unit")->AddComponent<engine::Animator>();
  a->SetController("Missing");
  // With no controller loaded, these calls and the step must pass without effect, and the state
  // name stays empty.
  a->Play("Fire");
  a->SetBool("Attacking", true);
  rt.Step(0.1f);
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_TRUE(rt.LogContains("Animator on 'Unit': " FRONTLINE_FIXTURES_DIR "/animation/animations/Missing.json: cannot read file"));
  // Several calls and a step follow the failed load, yet the file may be reported only once.
  int errors = 0;
  for (auto& l : rt.log()) errors += l.kind == engine::LogKind::Error && l.message.find("Missing.json") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

}  // namespace
