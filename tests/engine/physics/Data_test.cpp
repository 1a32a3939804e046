// The layer file, layer masks in data, and colliders loaded from scenes.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "support/TempFolder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"

using namespace physics_test;

// A game component with a layer-mask field.
class MaskHolder : public engine::Component {
 public:
  engine::LayerMask mask;
  // The key "mask" is what scene data uses for this field. ScenesBuildCollidersBodiesAndMasks
  // reads the loaded value back, and BadMask.json shows a name that is no layer being refused.
  static void Reflect(engine::TypeBuilder<MaskHolder>& t) { t.field("mask", &MaskHolder::mask); }
};
ENGINE_REGISTER_COMPONENT(MaskHolder);

namespace {

std::string Fixture(const std::string& name) { return std::string(FRONTLINE_FIXTURES_DIR) + "/physics/" + name; }

TEST(Layers, TheGameFileNamesTheLayersAndLeavesRangesOutOfQueries) {
  // No Runtime is made in this test, so the layer file is loaded by hand before any name is looked
  // up.
  Layers::LoadContent();
  for (auto [name, number] : std::vector<std::pair<std::string, int>>{
           {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Debris", 3}, {"Water", 4}, {"UI", 5}}) {
    EXPECT_EQ(LayerMask::NameToLayer(name), number);
    EXPECT_EQ(LayerMask::LayerToName(number), name);
  }
  // The first six layers are pinned to exact numbers above; these need only come after them, so
  // their order in the file is free.
  for (const char* name : {"Ground", "Unit", "Enemy", "UnitRange", "EnemyRange", "Projectile", "EnemyProjectile",
                           "Obstacle"})
    EXPECT_GE(LayerMask::NameToLayer(name), 6) << name;
  // An unknown name gives -1, which is no usable shift count, so callers must check it before
  // building a bit from it. A number without a name gives an empty string.
  EXPECT_EQ(LayerMask::NameToLayer("Sky"), -1);
  EXPECT_EQ(LayerMask::LayerToName(14), "");
  // Default is layer 0 and gives bit 1, Water is layer 4 and gives bit 16; the unknown Sky adds
  // nothing, so the mask is 17.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Sky"}), 1 | 16);

  int mask = Physics::DefaultRaycastLayers;
  for (const char* out : {"Ignore Raycast", "UnitRange", "EnemyRange"})
    EXPECT_FALSE(mask & LayerMask::GetMask({out})) << out;
  for (const char* in : {"Default", "Ground", "Unit", "Enemy", "Obstacle"}) EXPECT_TRUE(mask & LayerMask::GetMask({in})) << in;

  int unitRange = LayerMask::NameToLayer("UnitRange");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(unitRange, LayerMask::NameToLayer("Ground")));
  // A layer can be ignored against itself: two unit ranges that overlap do not meet.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(unitRange, unitRange));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(unitRange, LayerMask::NameToLayer("Enemy")));
}

struct BadFile {
  const char* text;
  // Matched as a part of the message, so a case may give only its start, as the unknown layer in a
  // pair does. Indexes count from 0: [0][1] is the second name of the first pair.
  const char* problem;  // besides the file name
};

TEST(Layers, ABrokenFileIsRefusedNamingTheField) {
  std::vector<BadFile> cases = {
      {R"({"layers": ["Default"], "colours": []})", "colours: unknown field"},
      {R"({"notInDefaultQueryMask": []})", "layers: missing"},
      {R"({"layers": "Default"})", "layers: expected a list"},
      {R"({"layers": ["Default", 3]})", "layers[1]: expected a name"},
      {R"({"layers": ["Default", "Default"]})", "layers[1]: layer \"Default\" is named twice"},
      {R"({"layers": ["Default"], "notInDefaultQueryMask": ["Sky"]})", "notInDefaultQueryMask[0]: unknown layer \"Sky\""},
      {R"({"layers": ["Default"], "ignoreCollisions": [["Default"]]})", "ignoreCollisions[0]: expected a pair"},
      {R"({"layers": ["Default"], "ignoreCollisions": [["Default", "Sky"]]})", "ignoreCollisions[0][1]: unknown layer"},
      {R"({"layers": [)", "layers.json:1"},
  };
  TempFolder dir;
  std::string path = dir / "layers.json";
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case overwrites the same file, so a failed write must stop the test, or the previous
    // case's text would be read.
    ASSERT_TRUE(Files::WriteAtomic(path, c.text));
    try {
      Layers::Read(path);
      // Reached only when Read does not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find(path), std::string::npos) << m;
      EXPECT_NE(m.find(c.problem), std::string::npos) << m;
    }
  }
}

// The matrix may change at run time; pairs already touching are refiltered.
TEST(Layers, IgnoringALayerPairAtRunTimeEndsAndStopsItsContacts) {
  Runtime rt;
  // The log is shared by all tests, and this one has no fixture to clear it.
  ContactLog::lines().clear();
  int enemy = LayerMask::NameToLayer("Enemy"), unit = LayerMask::NameToLayer("Unit");
  // Centres 0.5 apart with radii adding up to 1: the two overlap throughout, so only the layer
  // matrix can begin or end the contact.
  Sphere("Shot", {0, 0, 0}, 0.5f, true, Body::Kinematic)->layer = unit;
  Sphere("Target", {0.5f, 0, 0}, 0.5f, true, Body::None)->layer = enemy;
  Physics::IgnoreLayerCollision(unit, enemy);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "");
  Physics::IgnoreLayerCollision(unit, enemy, false);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Shot enters Target, Target enters Shot");
  ContactLog::lines().clear();
  // The layers are given in the other order here, and the pair must end all the same: the matrix
  // is symmetric. Unlike switching an object off, this does send the leave events.
  Physics::IgnoreLayerCollision(enemy, unit);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Shot leaves Target, Target leaves Shot");
  Physics::IgnoreLayerCollision(enemy, unit, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(unit, enemy));
}

TEST(ColliderData, ScenesBuildCollidersBodiesAndMasks) {
  Runtime rt;
  rt.LoadSceneFile(Fixture("Colliders.json"));
  GameObject* crate = GameObject::Find("Crate");
  ASSERT_TRUE(crate);
  auto* box = crate->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size, Vec3(1, 1, 2));
  EXPECT_EQ(box->attachedRigidbody(), crate->GetComponent<Rigidbody>());
  EXPECT_EQ(crate->GetComponent<Rigidbody>()->mass, 5);
  EXPECT_EQ(crate->GetComponent<MaskHolder>()->mask.value, LayerMask::GetMask({"Ground", "Enemy"}));
  auto* range = GameObject::Find("Range")->GetComponent<SphereCollider>();
  // Range has no body of its own to report; its collider belongs to the crate's.
  EXPECT_EQ(range->attachedRigidbody(), crate->GetComponent<Rigidbody>());
  EXPECT_EQ(GameObject::Find("Soldier")->GetComponent<CapsuleCollider>()->attachedRigidbody(), nullptr);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Ground");
  ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Ramp");
  EXPECT_NEAR(hit.distance, 4, 1e-4);  // the ramp rises from y 0 at z -1 to 2 at z 1
  // The ray starts at z -5 and the crate's near face is at 2.5, half its size before a centre at
  // 3.5, which makes 7.5.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Crate");
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4);  // size 2 around a centre moved by 0.5
  ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.1f, 1e-4);  // capsule top at 1 + 0.9
}

TEST(ColliderData, BadMeshesAndMasksAreRefusedNamingTheField) {
  // Both files go into one Runtime, so the second load also shows that a refused scene leaves it
  // able to load and refuse another.
  Runtime rt;
  for (auto [file, problem] : std::vector<std::pair<std::string, std::string>>{
           {"BadMesh.json", "Ramp: MeshCollider.mesh"}, {"BadMask.json", "unknown layer \"Sky\""}}) {
    SCOPED_TRACE(file);
    try {
      rt.LoadSceneFile(Fixture(file));
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      std::string m = e.what();
      // Only the bare file name is looked for, where the layer file test wants the whole path.
      EXPECT_NE(m.find(file), std::string::npos) << m;
      EXPECT_NE(m.find(problem), std::string::npos) << m;
    }
  }
}

}  // namespace
