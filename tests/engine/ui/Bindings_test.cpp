/*
 * Checks calls that UI widgets keep as data, each naming a target object, a component, a method
 * and an argument, and that run when the widget's event fires. The Counter component receives them
 * and writes a line to the shared Journal, so one joined string proves which calls ran, with what
 * and in what order. The Journal has to be cleared after the scene is set up and before the event
 * under test. Calls that do not fit their target must be refused while the scene loads, before
 * anything can fire.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UiScene.h"
#include "engine/platform/LoadError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/Probe.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace uitest;

// The receiver of the calls that the fixture's widgets store.
class Counter : public Component {
 public:
  void Add(int n) { Journal::Add("add " + std::to_string(n)); }
  void Say(const std::string& s) { Journal::Add("say " + s); }
  // Cuts the text and does not round: 2 becomes "2.000000" and then "2.00".
  void Level(float v) { Journal::Add("level " + std::to_string(v).substr(0, 4)); }
  void Flag(bool b) { Journal::Add(std::string("flag ") + (b ? "on" : "off")); }
  void Reset() { Journal::Add("reset"); }
  // A null component is a valid argument here and is recorded as "none".
  void Point(Counter* c) { Journal::Add("point " + (c ? c->gameObject()->name : std::string("none"))); }
  // The strings are the names that scene data and PersistentCall use, so renaming one breaks the
  // stored calls. A method left out cannot be called by name.
  static void Reflect(TypeBuilder<Counter>& t) {
    t.method("Point", &Counter::Point);
    t.method("Add", &Counter::Add);
    t.method("Say", &Counter::Say);
    t.method("Level", &Counter::Level);
    t.method("Flag", &Counter::Flag);
    t.method("Reset", &Counter::Reset);
  }
};
// Makes the type known by name, which the "type" and "component" entries in the data rely on.
ENGINE_REGISTER_COMPONENT(Counter);

namespace {

const std::string kFixture = std::string(FRONTLINE_FIXTURES_DIR) + "/ui/bindings.json";

TEST(Bindings, CallsStoredInDataRunWithTheirArgumentsInOrder) {
  Runtime rt;
  rt.LoadSceneFile(kFixture);
  Journal::Clear();
  Click(rt, {50, 50});
  // One click runs four stored calls with a whole number, a text, a float and no argument, in
  // their stored order.
  EXPECT_EQ(Journal::Joined(), "add 5 say hi level 2.00 reset");

  // Value events pass their own value on.
  Journal::Clear();
  GameObject::Find("Volume")->GetComponent<Slider>()->setValue(0.25f);
  GameObject::Find("Sound")->GetComponent<Toggle>()->setIsOn(true);
  EXPECT_EQ(Journal::Joined(), "level 0.25 flag on");
}

// The receiver lies inside the copied canvas, so the copy's call must point at the copied
// receiver. Destroying the original receiver tells the two apart: the copy still works, while the
// original finds its target missing.
TEST(Bindings, ACopyCallsTheTargetsInsideItself) {
  Runtime rt;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* receiver = Child(canvas, "Receiver");
  receiver->AddComponent<Counter>();
  auto* button = MakeImage(canvas, "B", {0, 0, 100, 100})->gameObject()->AddComponent<Button>();
  PersistentCall call;
  call.target = receiver;
  call.component = "Counter";
  call.method = "Add";
  call.argument = 1;
  button->onClick.calls.push_back(call);
  button->onClick.AddListener([] { Journal::Add("listener"); });

  GameObject* copy = Instantiate(canvas);
  Destroy(receiver);
  // Lets the destruction take effect before either button is invoked.
  rt.Step();
  Journal::Clear();
  // Searched from the copy's own transform, since two objects are now named "B".
  copy->transform()->Find("B")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(Journal::Joined(), "add 1");  // code listeners stay with the original
  button->onClick.Invoke();
  // The Journal was not cleared in between, so "add 1" is still the copy's entry. The original
  // adds only "listener": a missing target is logged and does not stop the code listeners.
  EXPECT_EQ(Journal::Joined(), "add 1 listener");
  EXPECT_TRUE(rt.LogContains("Button on 'B', onClick: the target of Counter.Add is missing"));
}

TEST(Bindings, BadCallsAreRefusedNamingFileObjectAndField) {
  struct Case {
    const char* call;
    const char* message;
  };
  // Each call has one fault, and the message must match in full after the file and object names.
  // The index is [0] because the list holds a single call.
  const Case cases[] = {
      {R"({"target":"#T","component":"Counter","method":"Ad","argument":1})",
       "Button.onClick[0].method: Counter has no method \"Ad\" callable by name"},
      {R"({"target":"#T","component":"Countr","method":"Add","argument":1})",
       "Button.onClick[0].component: no component type named \"Countr\""},
      {R"({"target":"#T","component":"Counter","method":"Add","argument":"one"})",
       "Button.onClick[0].argument: expected a whole number"},
      {R"({"target":"#T","component":"Counter","method":"Add"})", "Button.onClick[0].argument: Add needs a int argument"},
      {R"({"target":"#T","component":"Counter","method":"Reset","argument":1})",
       "Button.onClick[0].argument: the method takes no argument"},
      {R"({"target":"#T","component":"Counter","method":"Reset","dynamic":true})",
       "Button.onClick[0].dynamic: Reset takes no argument to pass the value to"},
      {R"({"target":"#Nobody","component":"Counter","method":"Reset"})",
       "Button.onClick[0].target: dangling reference \"#Nobody\""},
      {R"({"component":"Counter","method":"Reset"})", "Button.onClick[0]: a call needs a target"},
      {R"({"target":"#T","component":"Counter","method":"Reset","when":"now"})",
       "Button.onClick[0].when: unknown field (expected target, component, method, argument or dynamic)"},
  };
  TempFolder dir;
  RuntimeOptions o;
  // With the folder as content root the scene loads by its bare name, so messages begin with
  // "bad.json" and not with a temporary path.
  o.contentDir = dir.path();
  Runtime rt(o);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded. Each case overwrites the same file.
    std::ofstream(dir / "bad.json") << R"({"objects":[{"name":"T","components":[{"type":"Counter"}]},)"
                                    << R"({"name":"B","components":[{"type":"Button","onClick":[)" << c.call
                                    << "]}]}]}";
    try {
      rt.LoadSceneFile("bad.json");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("bad.json: B: ") + c.message);
    }
  }
}

// A method taking a component is called with the component of the object
// named in the data; an object without one passes none.
TEST(Bindings, AnObjectArgumentReachesAMethodTakingAComponent) {
  TempFolder dir;
  RuntimeOptions o;
  o.contentDir = dir.path();
  Runtime rt(o);
  std::ofstream(dir / "calls.json")
      << R"({"objects":[{"name":"T","components":[{"type":"Counter"}]},{"name":"Plain"},)"
      << R"({"name":"B","components":[{"type":"Button","onClick":[)"
      << R"({"target":"#T","component":"Counter","method":"Point","argument":"#T"},)"
      << R"({"target":"#T","component":"Counter","method":"Point","argument":"#Plain"}]}]}]})";
  rt.LoadSceneFile("calls.json");
  Journal::Clear();
  GameObject::Find("B")->GetComponent<Button>()->onClick.Invoke();
  // "Plain" has no Counter, so the second call passes null; it still runs and is not skipped.
  EXPECT_EQ(Journal::Joined(), "point T point none");
}

}  // namespace
