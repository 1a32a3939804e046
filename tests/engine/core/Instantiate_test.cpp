/*
 * Covers copying object trees, loading templates from files, and loading scenes, using the fixture
 * content on disk. Probe components carry references and values that show what a copy or a loaded
 * object received, and they write their callbacks to the Journal, whose text shows what woke and
 * in which order. Each test has its own Runtime, but loaded templates are shared by the whole
 * suite until it ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/LoadError.h"
#include "support/Probe.h"

using namespace engine;

namespace {

RuntimeOptions FixtureContent() {
  RuntimeOptions o;
  o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/core/content";
  return o;
}

struct InstantiateTest : ::testing::Test {
  Runtime rt{FixtureContent()};
  void SetUp() override { Journal::Clear(); }
  // Templates outlive the Runtime of a single test and are released once, after the last one. A
  // test that changes a template therefore has to put it back.
  static void TearDownTestSuite() { Templates::UnloadAll(); }
};

TEST_F(InstantiateTest, CopyRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("Soldier");
  GameObject* gun = GameObject::Create("Gun");
  gun->transform()->SetParent(root->transform());
  auto* rootProbe = root->AddComponent<Probe>();
  auto* gunProbe = gun->AddComponent<Probe>();
  // The references cover both sides: the root points at an object and a component inside the tree,
  // while the gun points at an object outside it.
  rootProbe->other = gun;
  rootProbe->partner = gunProbe;
  gunProbe->other = outside;
  rootProbe->value = 9;

  GameObject* copy = Instantiate(root, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_EQ(copy->name, "Soldier(Clone)");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyGun = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copyGun->name, "Gun");
  auto* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->value, 9);
  // Must be the copy's own gun. Had the pointer merely been copied, it would still lead to the
  // original.
  EXPECT_EQ(cp->other.get(), copyGun);
  EXPECT_EQ(cp->partner.get(), copyGun->GetComponent<Probe>());
  EXPECT_EQ(copyGun->GetComponent<Probe>()->other.get(), outside);
  EXPECT_EQ(copy->transform()->position(), Vec3(5, 0, 0));
}

TEST_F(InstantiateTest, TemplatesAreInvisibleToFindsAndGetNoCallbacks) {
  GameObject* tpl = Templates::Get("Soldier");
  EXPECT_TRUE(tpl->isTemplate());
  EXPECT_EQ(Journal::Joined(), "");
  EXPECT_EQ(GameObject::Find("Soldier"), nullptr);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  // Even a whole frame gives a template no Start or Update.
  rt.Step();
  EXPECT_EQ(Journal::Joined(), "");
  GameObject* copy = Instantiate(tpl);
  EXPECT_EQ(GameObject::Find("Soldier(Clone)"), copy);
  // The copy wakes from the root down, and each component gets Awake and OnEnable before the next
  // one's turn.
  EXPECT_EQ(Journal::Joined(), "soldier.Awake soldier.OnEnable rifle.Awake rifle.OnEnable");
}

TEST_F(InstantiateTest, ATemplateFieldChangedOnceShowsInLaterCopies) {
  GameObject* tpl = Templates::Get("Soldier");
  EXPECT_EQ(Instantiate(tpl)->GetComponent<Probe>()->value, 4);
  tpl->GetComponent<Probe>()->value = 40;
  EXPECT_EQ(Instantiate(tpl)->GetComponent<Probe>()->value, 40);
  EXPECT_EQ(Templates::Get("Soldier"), tpl);  // loaded once
  // Restores the value from the file, since other tests receive the same template object.
  tpl->GetComponent<Probe>()->value = 4;
}

// A reference may name an object or component in the same file or another template. The latter
// resolves to the very object that Templates::Get returns, not to a copy.
TEST_F(InstantiateTest, ReferencesInATemplateFileResolveToItsOwnObjectsAndToOtherTemplates) {
  GameObject* tpl = Templates::Get("Soldier");
  auto* p = tpl->GetComponent<Probe>();
  ASSERT_TRUE(p->other);
  EXPECT_EQ(p->other->name, "Rifle");
  EXPECT_EQ(p->partner.get(), tpl->transform()->Find("Rifle")->gameObject()->GetComponent<Probe>());
  auto* rifle = tpl->transform()->Find("Rifle")->gameObject()->GetComponent<Probe>();
  EXPECT_EQ(rifle->other.get(), Templates::Get("Bullet"));
}

TEST_F(InstantiateTest, SceneLoadPlacesTemplatesWithOverridesAndWakesEverything) {
  rt.LoadScene("Battle");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Battle");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  GameObject* placed = GameObject::Find("Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetComponent<Probe>()->value, 11);     // overridden
  EXPECT_EQ(placed->tag, "Unit");
  EXPECT_EQ(placed->transform()->childCount(), 1);         // the template's child
  auto* mgr = GameObject::Find("Manager")->GetComponent<Probe>();
  EXPECT_EQ(mgr->other.get(), placed);
  // A scene object can also refer to a component deep inside a placed template, and gets the one
  // in the placed copy.
  EXPECT_EQ(mgr->partner.get(), placed->transform()->GetChild(0)->gameObject()->GetComponent<Probe>());
  EXPECT_NE(Journal::Joined().find("manager.Awake"), std::string::npos);
}

TEST_F(InstantiateTest, LoadAskedDuringAFrameHappensAtItsEndAndOnlyKeptObjectsSurvive) {
  rt.LoadScene("Battle");
  GameObject* kept = GameObject::Create("kept");
  KeepAcrossLoads(kept);
  // Held by a Ref because it is read again after the object is gone, when a raw pointer would
  // dangle.
  Ref<GameObject> manager = GameObject::Find("Manager");
  // Only files the request. The running frame keeps the old scene, and the Step below carries out
  // the load at its end.
  SceneManager::LoadScene(0);
  EXPECT_TRUE(manager);  // not before the end of the frame
  rt.Step();
  EXPECT_FALSE(manager);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(GameObject::Find("kept"), kept);
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(InstantiateTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  rt.LoadScene("Menu");
  auto op = SceneManager::LoadSceneAsync(1);
  // Holds the load back: after ten frames progress still reads 0.9 and Menu stays the active
  // scene. Once activation is allowed, a single frame completes the load.
  op->allowSceneActivation = false;
  rt.Run(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  op->allowSceneActivation = true;
  rt.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Battle");
}

// Entry 2 takes a place in the count but has no scene behind it. LoadNow throws a LoadError that
// names the index, and the failed load leaves the current scene in place.
TEST_F(InstantiateTest, ABuildIndexKeptFreeCountsButHasNoSceneToLoad) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::BuildList()[2], "");
  EXPECT_EQ(SceneManager::BuildIndexOf(""), -1);
  rt.LoadScene("Menu");
  try {
    SceneManager::LoadNow(2);
    FAIL() << "a free build index loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("build index 2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

}  // namespace
