/*
 * Checks how scene files are turned into live objects and how components are reached by name. The
 * scene tests write JSON into a TempFolder, hand its path to the Runtime through
 * RuntimeOptions::contentDir before the Runtime is built, and load the file by a name relative to
 * that folder. Outcomes are read from the LoadError text or from the objects found afterwards. The
 * last test needs no file and works on a Probe component directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/platform/LoadError.h"
#include "support/Probe.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Each broken scene must be refused with a message naming file, object path
// and field.
TEST(Loader, RejectsBrokenDataWithFileObjectAndField) {
  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
       "bad.json: A: components[0]: unknown component type \"Nope\""},
      {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","valu":1}]}]}]})",
       "bad.json: A/B: Probe.valu: unknown field of Probe"},
      {R"({"objects":[{"name":"A","components":[{"type":"Probe","value":"ten"}]}]})",
       "bad.json: A: Probe.value: expected a whole number"},
      {R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"#A/Missing"}]}]})",
       "bad.json: A: Probe.other: dangling reference \"#A/Missing\""},
      {R"({"objects":[{"name":"A","components":[{"type":"Probe","partner":"#B"}]},{"name":"B"}]})",
       "bad.json: A: Probe.partner: \"#B\" has no component of the field's type"},
      {R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"@NoSuchTemplate"}]}]})",
       "bad.json: A: Probe.other: reference \"@NoSuchTemplate\": templates/NoSuchTemplate.json: no such template"},
      {R"({"objects":[{"name":"A","transform":{"position":[1,2]}}]})",
       "bad.json: A: transform.position: expected a list of 3 numbers"},
      {R"({"objects":[{"name":"A","colour":"red"}]})", "bad.json: A: colour: unknown object field"},
      {R"({"objects":[{"name":"A","layer":40}]})", "bad.json: A: layer: layer must be 0 to 31"},
  };
  TempFolder dir;
  RuntimeOptions o;
  o.contentDir = dir.path();
  Runtime rt(o);
  for (const Case& c : cases) {
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before the load. Each case overwrites the same file, and one Runtime must survive all
    // the refusals.
    std::ofstream(dir / "bad.json") << c.scene;
    try {
      rt.LoadSceneFile("bad.json");
      ADD_FAILURE() << "accepted: " << c.scene;
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.scene;
    }
  }
}

TEST(Loader, AFileThatDoesNotParseLeavesTheRunningSceneAlone) {
  TempFolder dir;
  std::ofstream(dir / "good.json") << R"({"objects":[{"name":"Keep"}]})";
  // The text stops after "name":, so it fails as JSON, before there is an object to check.
  std::ofstream(dir / "broken.json") << R"({"objects":[{"name":)";
  RuntimeOptions o;
  o.contentDir = dir.path();
  Runtime rt(o);
  rt.LoadSceneFile("good.json");
  EXPECT_THROW(rt.LoadSceneFile("broken.json"), LoadError);
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
}

// Looks for an object tagged "Late" at the moment of its own Awake and keeps the answer for the
// test to read.
class Finder : public Component {
 public:
  bool found = false;
  void Awake() override { found = GameObject::FindWithTag("Late") != nullptr; }
};
ENGINE_REGISTER_COMPONENT(Finder);

TEST(Loader, AwakeDuringASceneLoadFindsObjectsListedLater) {
  TempFolder dir;
  // A, which holds the Finder, comes before B, which holds the tag. The search succeeds only if B
  // already exists with its tag set when A's Awake runs.
  std::ofstream(dir / "s.json") << R"({"objects":[{"name":"A","components":[{"type":"Finder"}]},{"name":"B","tag":"Late"}]})";
  RuntimeOptions o;
  o.contentDir = dir.path();
  Runtime rt(o);
  rt.LoadSceneFile("s.json");
  EXPECT_TRUE(GameObject::Find("A")->GetComponent<Finder>()->found);
}

TEST(Loader, MethodsAreCalledByNameWithOneConvertedArgument) {
  Runtime rt;
  auto* p = GameObject::Create("a")->AddComponent<Probe>();
  EXPECT_TRUE(p->Invoke("SetValue", 5));
  EXPECT_EQ(p->value, 5);
  EXPECT_TRUE(p->Invoke("SetValue", 2.9f));  // numbers convert
  EXPECT_EQ(p->value, 2);
  EXPECT_FALSE(p->Invoke("NoSuchMethod"));
  EXPECT_TRUE(p->gameObject()->SendMessage("SetValue", std::string("8")));
  EXPECT_EQ(p->value, 8);
  // The field description keeps the default of 0, although this instance now holds 8.
  EXPECT_EQ(p->type().field("value")->defaultValue, Json(0));
}

}  // namespace
