/*
 * Pins down when component callbacks run and in which order. Probes write each callback to the
 * static Journal, tests advance frames with Step or Run, and then compare the joined text; small
 * components made here spawn objects, throw, or run early. Covered are waking, enabling, updating,
 * deferred and delayed destruction, finding objects, and teardown of the Runtime. Because the
 * Journal is shared, every test begins by clearing it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using namespace engine;

namespace {

// Makes objects in code during its first Update and writes their fields right
// after, the way a spawner does.
class Spawner : public Component {
 public:
  // Doubles as the flag that limits spawning to the first Update.
  Ref<GameObject> made;
  void Update() override {
    if (made) return;
    GameObject* go = GameObject::Create("child");
    auto* p = go->AddComponent<Probe>();
    p->label = "c";
    p->value = 7;  // the new component's Start must see this
    made = go;
    Journal::Add("spawned");
  }
};
ENGINE_REGISTER_COMPONENT(Spawner);

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};
ENGINE_REGISTER_COMPONENT(Thrower);

class Early : public Component {
 public:
  void Update() override { Journal::Add("early"); }
  // Order -100 places it ahead of components that keep the default order.
  static void Reflect(TypeBuilder<Early>& t) { t.order(-100); }
};
ENGINE_REGISTER_COMPONENT(Early);

struct LifecycleTest : ::testing::Test {
  Runtime rt;
  void SetUp() override { Journal::Clear(); }
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartWaitsForTheFrame) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  p->label = "a";
  // Both callbacks ran inside AddComponent, before the label was changed, so they appear under the
  // Probe's initial label p. Start comes later and shows a, along with the value written in
  // between.
  EXPECT_EQ(Journal::Joined(), "p.Awake p.OnEnable");
  p->value = 3;
  rt.Step();
  EXPECT_EQ(Journal::Joined(), "p.Awake p.OnEnable a.Start(3) a.Update");
}

TEST_F(LifecycleTest, StartOfAnObjectMadeDuringUpdateSeesTheCreatorsWritesAndRunsNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  // The spawner's Update creates the child in this frame. Its Awake and OnEnable run on the spot,
  // but Start is left to the next Step and so sees the value 7.
  rt.Step();
  EXPECT_EQ(Journal::Joined(), "p.Awake p.OnEnable spawned");
  rt.Step();
  EXPECT_EQ(Journal::Joined(), "p.Awake p.OnEnable spawned c.Start(7) c.Update");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesOnDeactivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>()->label = "c";
  EXPECT_EQ(Journal::Joined(), "");
  // The child's own flag was on all along; it wakes when its last inactive ancestor is activated.
  // Its label was set before that, hence c.Awake.
  parent->SetActive(true);
  EXPECT_EQ(Journal::Joined(), "c.Awake c.OnEnable");
  Journal::Clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  // Awake happens once in a component's life, so the second activation brings only OnEnable.
  EXPECT_EQ(Journal::Joined(), "c.OnDisable c.OnEnable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButStillTakesCalls) {
  auto* p = GameObject::Create("a")->AddComponent<Probe>();
  p->setEnabled(false);
  // Drops the entries for waking and disabling, so that whatever appears next would come from the
  // two frames.
  Journal::Clear();
  rt.Run(2);
  EXPECT_EQ(Journal::Joined(), "");
  p->SetValue(5);  // code can still call it
  p->setEnabled(true);
  rt.Step();
  // Start had not run while the component was disabled. It comes in the first frame after enabling
  // and sees the value 5 set in the meantime.
  EXPECT_EQ(Journal::Joined(), "p.OnEnable p.Start(5) p.Update");
}

TEST_F(LifecycleTest, UpdatesFollowExecutionOrderThenSceneOrder) {
  GameObject::Create("a")->AddComponent<Probe>()->label = "a";
  GameObject::Create("b")->AddComponent<Early>();
  GameObject::Create("c")->AddComponent<Probe>()->label = "c";
  // This frame also runs the Start calls. Clearing the Journal after it leaves a frame of updates
  // only: Early first through its order, then the two Probes as they were created.
  rt.Step();
  Journal::Clear();
  rt.Step();
  EXPECT_EQ(Journal::Joined(), "early a.Update c.Update");
}

TEST_F(LifecycleTest, AnExceptionIsLoggedWithComponentAndMethodAndTheFrameGoesOn) {
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Probe>()->label = "g";
  rt.Run(2);
  EXPECT_TRUE(rt.LogContains("Exception in Thrower.Update on 'bad': boom"));
  // One error for each of the two frames: a component that throws is not switched off, and the
  // objects after it still get their updates.
  EXPECT_EQ(rt.CountLog(LogKind::Error), 2);
  EXPECT_NE(Journal::Joined().find("g.Update g.Update"), std::string::npos);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNone) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  Ref<GameObject> h = go;
  Ref<Probe> hp = p;
  // Only marks the object. Raw pointers to it stay valid until the Step below, which removes it
  // and empties the handles to the object and its components.
  Destroy(go);
  EXPECT_TRUE(h);  // still there until the end of the frame
  EXPECT_EQ(GameObject::Find("a"), go);
  rt.Step();
  EXPECT_FALSE(h);
  EXPECT_FALSE(hp);
  EXPECT_EQ(hp.get(), nullptr);
  // Going through an empty Ref throws, instead of dereferencing a null pointer.
  EXPECT_THROW(hp->value = 1, MissingReference);
  EXPECT_NE(Journal::Joined().find("p.OnDisable p.OnDestroy"), std::string::npos);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

// Of the delays 1.0, 0.5 and 2.0 the shortest counts, whatever the order of the calls. The object
// is alive after 0.4 s and gone after 0.6 s.
TEST_F(LifecycleTest, DelayedDestroyUsesGameTimeAndTheEarliestRequestWins) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> h = go;
  Destroy(go, 1.0f);
  Destroy(go, 0.5f);
  Destroy(go, 2.0f);
  rt.RunFor(0.4f, 0.1f);
  EXPECT_TRUE(h);
  rt.RunFor(0.2f, 0.1f);
  EXPECT_FALSE(h);

  GameObject* frozen = GameObject::Create("b");
  Ref<GameObject> hf = frozen;
  Destroy(frozen, 0.1f);
  Time::setTimeScale(0);
  // Thirty frames pass with no game time, so the 0.1 s delay does not run down. Only the frames
  // after the scale returns to 1 use it up.
  rt.Run(30);
  EXPECT_TRUE(hf);  // game time stands still
  Time::setTimeScale(1);
  rt.Run(10);
  EXPECT_FALSE(hf);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenOnce) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>()->label = "c";
  Ref<GameObject> hc = child;
  Destroy(parent);
  // The child is now due for destruction twice, through its parent and by itself, yet it may get
  // only one OnDestroy.
  Destroy(child);
  rt.Step();
  EXPECT_FALSE(hc);
  int destroys = 0;
  for (auto& l : Journal::lines()) destroys += l == "c.OnDestroy";
  EXPECT_EQ(destroys, 1);
}

// Objects destroyed at the front, in the middle and at the end of the scene,
// with and without per-frame calls, and a component destroyed alone: the
// rest keep their scene order and their updates, and nothing destroyed is
// called again.
TEST_F(LifecycleTest, DestroysAnywhereInTheSceneLeaveTheRestInOrderAndUpdating) {
  std::vector<GameObject*> made;
  for (const char* n : {"a", "b", "c", "d", "e"}) {
    made.push_back(GameObject::Create(n));
    made.back()->AddComponent<Probe>()->label = n;
  }
  GameObject* bare = GameObject::Create("bare");
  rt.Step();
  // First c and the object without components go, then a together with the Probe on e. The object
  // e itself stays, so it appears among the names in bdef but has no update in the Journal.
  Destroy(made[2]);
  Destroy(bare);
  rt.Step();
  Destroy(made[0]);
  Destroy(made[4]->GetComponent<Probe>());
  // Added in the same frame as the removals; the Step below runs its Start, and the clear
  // afterwards leaves plain updates to compare.
  GameObject::Create("f")->AddComponent<Probe>()->label = "f";
  rt.Step();
  Journal::Clear();
  rt.Step();
  EXPECT_EQ(Journal::Joined(), "b.Update d.Update f.Update");
  std::string names;
  for (GameObject* g : World::instance().AllObjects()) names += g->name;
  EXPECT_EQ(names, "bdef");
}

TEST_F(LifecycleTest, FindSeesActiveSceneObjectsOnly) {
  GameObject* a = GameObject::Create("a");
  a->tag = "Core";
  GameObject* b = GameObject::Create("b");
  b->tag = "Core";
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Core"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Core").size(), 1u);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  // Component searches follow the same rule as searches by name or tag: a Probe on an inactive
  // object is not found until that object is activated.
  b->AddComponent<Probe>();
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  b->SetActive(true);
  EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
}

TEST(RuntimeTeardown, UnloadingTheSceneCallsOnDestroyForEveryAwakeComponent) {
  Journal::Clear();
  {
    // Lives in an inner block so that its destructor, which unloads the scene, has run before the
    // Journal is compared.
    Runtime rt;
    GameObject::Create("a")->AddComponent<Probe>()->label = "a";
    GameObject* asleep = GameObject::Create("b");
    asleep->SetActive(false);
    asleep->AddComponent<Probe>()->label = "b";  // never awake: no OnDestroy
    rt.Step();
  }
  EXPECT_EQ(Journal::Joined(), "p.Awake p.OnEnable a.Start(0) a.Update a.OnDisable a.OnDestroy");
}

}  // namespace
