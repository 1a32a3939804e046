// Rays, sphere casts and overlap spheres: what they see and in which order.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace physics_test;

namespace {

class Queries : public ::testing::Test {
 protected:
  void SetUp() override { Physics::queriesHitTriggers = true; }
  void TearDown() override { Physics::queriesHitTriggers = true; }
  Runtime rt;
};

const Vec3 kForward(0, 0, 1);

std::string NameOf(const RaycastHit& h) { return h.collider ? h.gameObject()->name : "nothing"; }

std::string Nearest(const Vec3& from, const Vec3& dir, int mask = Physics::DefaultRaycastLayers,
                    QueryTriggers q = QueryTriggers::UseGlobal) {
  RaycastHit hit;
  return Physics::Raycast(from, dir, hit, Physics::kInfinity, mask, q) ? NameOf(hit) : "nothing";
}

struct TriggerCase {
  bool global;
  QueryTriggers mode;
  const char* expected;
};

TEST_F(Queries, TriggersAreHitUnlessLeftOut) {
  Box("Trigger", {0, 0, 5}, {1, 1, 1}, true, Body::None);
  Box("Wall", {0, 0, 10}, {1, 1, 1}, false, Body::None);
  std::vector<TriggerCase> cases = {
      {true, QueryTriggers::UseGlobal, "Trigger"},
      {true, QueryTriggers::Ignore, "Wall"},
      {false, QueryTriggers::UseGlobal, "Wall"},
      {false, QueryTriggers::Collide, "Trigger"},
  };
  for (auto& c : cases) {
    Physics::queriesHitTriggers = c.global;
    EXPECT_EQ(Nearest({0, 0, 0}, kForward, Physics::AllLayers, c.mode), c.expected);
    RaycastHit hit;
    EXPECT_EQ(Physics::SphereCast({0, 0, 0}, 0.2f, kForward, hit, 100, Physics::AllLayers, c.mode) ? NameOf(hit)
                                                                                                  : "nothing",
              c.expected);
    auto near = Physics::OverlapSphere({0, 0, 5}, 1, Physics::AllLayers, c.mode);
    EXPECT_EQ(near.size(), std::string(c.expected) == "Trigger" ? 1u : 0u);
  }
}

// Each shape holds the ray's start; the ray and the cast go on to the wall.
TEST_F(Queries, CastsSkipTheColliderTheyStartIn) {
  Box("Wall", {0, 0, 10}, {4, 4, 1}, false, Body::None);
  std::vector<std::function<void(GameObject*)>> shapes = {
      [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {2, 2, 2}; },
      [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 1; },
      [](GameObject* g) { g->AddComponent<CapsuleCollider>()->direction = 2; },
  };
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->setPosition({0, 0, 0.3f});
    shapes[i](holder);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, kForward).size(), 1u);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, kForward, hit));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_NEAR(hit.distance, 9, 0.01);
    // From outside the same shape is hit.
    EXPECT_EQ(Nearest({0, 0, -5}, kForward), "Holder");
    Destroy(holder);
    StepOnce(rt);
  }
}

TEST_F(Queries, MasksChooseTheLayersSeen) {
  Sphere("Range", {0, 0, 3}, 1, true, Body::None)->layer = LayerMask::NameToLayer("UnitRange");
  Box("Ground", {0, 0, 6}, {1, 1, 1}, false, Body::None)->layer = LayerMask::NameToLayer("Ground");
  Box("Enemy", {0, 0, 9}, {1, 1, 1}, false, Body::None)->layer = LayerMask::NameToLayer("Enemy");
  EXPECT_EQ(Nearest({0, 0, 0}, kForward), "Ground");  // range layers are not in the default mask
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, LayerMask::GetMask({"Enemy"})), "Enemy");
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, LayerMask::GetMask({"UnitRange", "Enemy"})), "Range");
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, 0), "nothing");
  auto cast = [](int mask) {
    RaycastHit hit;
    return Physics::SphereCast({0, 0, 0}, 0.3f, kForward, hit, 100, mask) ? NameOf(hit) : "nothing";
  };
  EXPECT_EQ(cast(LayerMask::GetMask({"Enemy"})), "Enemy");
  EXPECT_EQ(cast(Physics::DefaultRaycastLayers), "Ground");
  EXPECT_EQ(cast(LayerMask::GetMask({"UnitRange", "Enemy"})), "Range");
  EXPECT_EQ(cast(0), "nothing");
  auto all = Physics::OverlapSphere({0, 0, 6}, 5, LayerMask::GetMask({"Enemy", "UnitRange"}));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->gameObject()->name, "Range");
  EXPECT_EQ(all[1]->gameObject()->name, "Enemy");
}

struct HitCase {
  const char* name;
  std::function<void(GameObject*)> make;
  Vec3 from, dir;
  float distance;
  Vec3 normal;
};

TEST_F(Queries, HitsGivePointNormalAndDistance) {
  std::vector<HitCase> cases = {
      {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 1; }, {0, 0, -5}, kForward, 4,
       {0, 0, -1}},
      {"box turned 90", [](GameObject* g) {
         g->transform()->setEulerAngles({0, 90, 0});
         g->AddComponent<BoxCollider>()->size = {4, 1, 1};  // 4 long across Z once turned
       }, {0, 0, -5}, kForward, 3, {0, 0, -1}},
      {"box from the side", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {2, 2, 2}; }, {5, 0.5f, 0},
       {-1, 0, 0}, 4, {1, 0, 0}},
      {"scaled sphere", [](GameObject* g) {
         g->transform()->setLocalScale({1, 3, 1});
         g->AddComponent<SphereCollider>()->radius = 1;  // the largest axis scales it
       }, {0, 10, 0}, {0, -1, 0}, 7, {0, 1, 0}},
      {"capsule along X", [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->direction = 0;
         c->height = 4;
       }, {1.5f, 5, 0}, {0, -1, 0}, 4.5f, {0, 1, 0}},
      {"capsule end", [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->direction = 0;
         c->height = 4;
       }, {-9, 0, 0}, {1, 0, 0}, 7, {-1, 0, 0}},
      {"centre offset", [](GameObject* g) {
         auto* c = g->AddComponent<SphereCollider>();
         c->center = {0, 0, 2};
       }, {0, 0, -5}, kForward, 6.5f, {0, 0, -1}},
      {"plane mesh", [](GameObject* g) { g->AddComponent<MeshCollider>()->mesh.name = "plane"; }, {2, 3, 2},
       {0, -1, 0}, 3, {0, 1, 0}},
      {"plane mesh from below", [](GameObject* g) { g->AddComponent<MeshCollider>()->mesh.name = "plane"; },
       {2, -3, 2}, {0, 1, 0}, 3, {0, -1, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = GameObject::Create("Target");
    c.make(g);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.from, c.dir, hit));
    EXPECT_EQ(hit.gameObject(), g);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4);
    EXPECT_NEAR(glm::distance(hit.point, c.from + c.dir * c.distance), 0, 1e-4);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4);
    EXPECT_FALSE(hit.rigidbody);
    Destroy(g);
    StepOnce(rt);
  }
}

TEST_F(Queries, HitsOnABodyNameItAndTheChildCollider) {
  GameObject* tank = Box("Tank", {0, 0, 10}, {2, 2, 2}, false, Body::Dynamic);
  GameObject* turret = Box("Turret", {0, 2, 10}, {1, 1, 1}, false, Body::None);
  turret->transform()->SetParent(tank->transform());
  StepOnce(rt);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, kForward, hit));
  EXPECT_EQ(NameOf(hit), "Turret");
  EXPECT_EQ(hit.rigidbody.get(), tank->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
}

TEST_F(Queries, RaycastAllListsEachColliderNearestFirst) {
  for (float z : {9.f, 3.f, 6.f}) Box("At" + std::to_string(static_cast<int>(z)), {0, 0, z}, {1, 1, 1}, false, Body::None);
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshCollider>()->mesh.name = "cube";
  ground->transform()->setPosition({0, 0, 12});
  std::vector<std::string> names;
  std::vector<float> distances;
  for (auto& h : Physics::RaycastAll({0, 0, 0}, kForward)) {
    names.push_back(NameOf(h));
    distances.push_back(h.distance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"At3", "At6", "At9", "Ground"}));
  ASSERT_EQ(distances.size(), 4u);
  EXPECT_NEAR(distances[3], 11.5f, 1e-4);
}

// Through a crowd of boxes, bodies, triggers and spheres a ray may start in,
// with pairs of boxes side by side that a ray meets at the same distance: the
// nearest hit is the first of the full list, the earlier made of a tied pair.
TEST_F(Queries, TheNearestHitIsTheFirstOfAllInACrowd) {
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>(i % 8) * 3 - 10, z = static_cast<float>(i / 8) * 4 + 2;
    const std::string n = std::to_string(i);
    if (i % 4 == 0) {
      Sphere("Range" + n, {x, 0, z}, 6, true, Body::None);
    } else if (i % 4 == 1) {
      Box("Body" + n, {x, 0, z}, {1, 2, 1}, false, Body::Kinematic);
    } else {
      Box("Left" + n, {x - 0.5f, 0, z}, {1, 1, 1}, i % 4 == 3, Body::None);
      Box("Right" + n, {x + 0.5f, 0, z}, {1, 1, 1}, false, Body::None);
    }
  }
  StepOnce(rt);
  int hits = 0;
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE(i);
    const float a = static_cast<float>(i) * 0.37f;
    const Vec3 from(std::sin(a) * 14, 0, std::cos(a * 0.7f) * 14 + 10);
    const Vec3 dir = glm::normalize(Vec3(std::cos(a * 1.3f), i % 5 == 0 ? 0.f : 0.1f * std::sin(a), std::sin(a * 1.9f)));
    for (QueryTriggers q : {QueryTriggers::Collide, QueryTriggers::Ignore}) {
      RaycastHit hit;
      const bool met = Physics::Raycast(from, dir, hit, 30, Physics::AllLayers, q);
      const std::vector<RaycastHit> all = Physics::RaycastAll(from, dir, 30, Physics::AllLayers, q);
      ASSERT_EQ(met, !all.empty());
      if (!met) continue;
      ++hits;
      EXPECT_EQ(NameOf(hit), NameOf(all.front()));
      EXPECT_EQ(hit.distance, all.front().distance);
    }
  }
  EXPECT_GT(hits, 50);
  // Along the line where the first pair's boxes meet, both are hit at once.
  EXPECT_EQ(Nearest({-4, 5, 2}, {0, -1, 0}, Physics::AllLayers, QueryTriggers::Ignore), "Left2");
  EXPECT_EQ(Nearest({-4, 0, -20}, kForward, Physics::AllLayers, QueryTriggers::Ignore), "Left2");
}

TEST_F(Queries, SphereCastsStopWhereTheSphereFirstTouches) {
  Box("Wall", {0, 0, 5}, {4, 4, 1}, false, Body::None);
  Box("Beside", {0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::None);  // touched at the start
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, kForward, hit));
  EXPECT_EQ(NameOf(hit), "Wall");
  EXPECT_NEAR(hit.distance, 3.5f, 0.01);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.01);
  EXPECT_NEAR(hit.normal.z, -1, 0.01);
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 1, kForward, hit, 3));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 1, -kForward, hit));
}

// A short cast of a large sphere, as a runner's wall probe makes: a box, a
// sphere and a capsule in front, each at a gap a little short of the cast's
// length (met) or a little beyond it (not met), and a sphere beyond reach
// that grows into it.
TEST_F(Queries, ShortSphereCastsMeetWhatLiesWithinTheirLength) {
  const float radius = 5, length = 0.12f;
  struct Case {
    const char* name;
    float gap;
    bool met;
  };
  const std::vector<Case> cases = {{"near", 0.5f * length, true}, {"edge", 0.9f * length, true},
                                   {"past", length + 0.03f, false}, {"far", 3 * length, false}};
  std::vector<std::function<GameObject*(float front)>> shapes = {
      [](float front) { return Box("Box", {0, 0, front + 1}, {2, 2, 2}, false, Body::None); },
      [](float front) { return Sphere("Ball", {0, 0, front + 1}, 1, true, Body::None); },
      [](float front) {
        GameObject* g = GameObject::Create("Capsule");
        g->transform()->setPosition({0, 0, front + 0.5f});
        g->AddComponent<CapsuleCollider>()->direction = 0;
        return g;
      },
  };
  for (size_t i = 0; i < shapes.size(); ++i)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(i) + " " + c.name);
      GameObject* g = shapes[i](radius + c.gap);
      RaycastHit hit;
      const bool met = Physics::SphereCast({0, 0, 0}, radius, kForward, hit, length, Physics::AllLayers);
      EXPECT_EQ(met, c.met);
      if (met) {
        EXPECT_EQ(hit.collider.raw(), g->GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.gap, 0.01f);
      }
      Destroy(g);
      StepOnce(rt);
    }
  // Out of reach, then grown into it: met at once, and still after a step.
  GameObject* ball = Sphere("Grower", {0, 0, radius + 2.5f}, 1, true, Body::None);
  RaycastHit hit;
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, radius, kForward, hit, length, Physics::AllLayers));
  ball->GetComponent<SphereCollider>()->setRadius(2.45f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, radius, kForward, hit, length, Physics::AllLayers));
  EXPECT_EQ(NameOf(hit), "Grower");
  EXPECT_NEAR(hit.distance, 0.05f, 0.01f);
  StepOnce(rt);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, radius, kForward, hit, length, Physics::AllLayers));
  EXPECT_EQ(NameOf(hit), "Grower");
}

// Short casts of a large sphere from inside a crowd of spheres, as a
// runner's wall probe makes: spheres on a layer of their own, nested, moved,
// grown or switched off, are met as they are when a box shares their layer.
TEST_F(Queries, SphereCastsAmongALayerOfSpheresMeetWhatTheyWouldBesideABox) {
  const float radii[] = {3, 6, 6, 6.5f};
  std::vector<GameObject*> spheres;
  for (int i = 0; i < 48; ++i) {
    const Vec3 at(static_cast<float>((i * 37) % 41) - 20, 0, static_cast<float>((i * 53) % 43) - 21);
    GameObject* g = Sphere("Range" + std::to_string(i), i % 9 == 0 ? Vec3(0, 0, 0) : at, radii[i % 4], true, Body::None);
    g->layer = 4;
    spheres.push_back(g);
  }
  Box("Wall", {0, 0, 14}, {30, 4, 1}, false, Body::None);
  StepOnce(rt);
  spheres[5]->transform()->setPosition({2, 0, 3});
  spheres[6]->GetComponent<SphereCollider>()->setRadius(4);
  spheres[7]->GetComponent<SphereCollider>()->setEnabled(false);
  Physics::SyncTransforms();
  auto casts = [&] {
    std::vector<std::string> out;
    for (size_t i = 0; i < spheres.size(); i += 2)
      for (float gap : {-0.01f, 0.03f, 0.11f, 0.2f})
        for (float radius : {5.f, 1.f}) {
          const Vec3 c = spheres[i]->transform()->position();
          const float r = spheres[i]->GetComponent<SphereCollider>()->radius;
          const float a = static_cast<float>(i) * 0.7f;
          const Vec3 side(std::sin(a), 0, std::cos(a));
          RaycastHit hit;
          const bool met = Physics::SphereCast(c + side * (r + radius + gap), radius, -side, hit, 0.12f, Physics::AllLayers);
          out.push_back(met ? NameOf(hit) + " " + std::to_string(hit.distance) : "nothing");
        }
    return out;
  };
  const std::vector<std::string> alone = casts();
  int met = 0;
  for (const std::string& s : alone) met += s.rfind("Range", 0) == 0;
  EXPECT_GT(met, 40);
  GameObject* box = Box("Mixer", {0, 30, 0}, {1, 1, 1}, true, Body::None);
  box->layer = 4;
  Physics::SyncTransforms();
  EXPECT_EQ(casts(), alone);
}

// Rays among spheres they start inside, on or just outside: a sphere that
// holds the start is passed over, one whose surface holds it too, and one
// that grows round the start stops being hit.
TEST_F(Queries, RaysPassOverTheSpheresTheyStartIn) {
  Box("Wall", {0, 0, 8}, {4, 4, 1}, false, Body::None);
  for (int i = 0; i < 12; ++i)  // a crowd of range spheres round the start
    Sphere("Range" + std::to_string(i), {std::sin(i * 0.5f) * 2, 0, std::cos(i * 0.5f) * 2}, 3, true, Body::None);
  GameObject* onSurface = Sphere("Surface", {0, 0, -2}, 2, true, Body::None);
  GameObject* ahead = Sphere("Ahead", {0, 0, 4}, 1, true, Body::None);
  StepOnce(rt);
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, Physics::AllLayers), "Ahead");
  EXPECT_EQ(Nearest({0, 0, 0}, -kForward, Physics::AllLayers), "nothing");  // back through the surface sphere
  ahead->GetComponent<SphereCollider>()->setRadius(4.5f);
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, Physics::AllLayers), "Wall");
  StepOnce(rt);
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, Physics::AllLayers), "Wall");
  // Just outside the surface sphere, going in: met at once.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0.01f}, -kForward, hit, 0.12f, Physics::AllLayers));
  EXPECT_EQ(NameOf(hit), "Surface");
  EXPECT_NEAR(hit.distance, 0.01f, 1e-4);
  Destroy(onSurface);
}

// The same on a layer of spheres alone, as range spheres are kept: nested
// round the start, a crowd round it, one ahead that moves away and back and
// then grows round the start, and one whose surface lies just behind it.
TEST_F(Queries, RaysPassOverTheSpheresTheyStartInOnALayerOfSpheres) {
  Box("Wall", {0, 0, 8}, {4, 4, 1}, false, Body::None);
  auto ranged = [](const std::string& name, const Vec3& at, float radius) {
    GameObject* g = Sphere(name, at, radius, true, Body::None);
    g->layer = 4;
    return g;
  };
  for (int i = 0; i < 12; ++i)
    ranged("Range" + std::to_string(i), {std::sin(i * 0.5f) * 2, 0, std::cos(i * 0.5f) * 2}, 3);
  for (float r : {1.f, 2.f, 2.f, 5.f}) ranged("Nest", {0, 0, 0}, r);
  GameObject* ahead = ranged("Ahead", {0, 0, 6}, 1);
  ranged("Behind", {0, 0, -2.01f}, 2);
  StepOnce(rt);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100, Physics::AllLayers));
  EXPECT_EQ(NameOf(hit), "Ahead");
  EXPECT_NEAR(hit.distance, 5, 1e-4);
  ahead->transform()->setPosition({0, 0, 20});
  Physics::SyncTransforms();
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, Physics::AllLayers), "Wall");
  ahead->transform()->setPosition({0, 0, 3});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100, Physics::AllLayers));
  EXPECT_EQ(NameOf(hit), "Ahead");
  EXPECT_NEAR(hit.distance, 2, 1e-4);
  ahead->GetComponent<SphereCollider>()->setRadius(3.5f);
  EXPECT_EQ(Nearest({0, 0, 0}, kForward, Physics::AllLayers), "Wall");
  // Just outside the sphere behind, a short ray back meets it at once.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, -kForward, hit, 0.12f, Physics::AllLayers));
  EXPECT_EQ(NameOf(hit), "Behind");
  EXPECT_NEAR(hit.distance, 0.01f, 1e-4);
}

// Overlaps list colliders by creation order, whatever their place; only
// active objects' enabled colliders count.
TEST(QueryOrder, OverlapsKeepCreationOrderAcrossRuns) {
  for (int run = 0; run < 2; ++run) {
    Runtime rt;
    std::vector<std::string> made;
    for (int i : {4, 0, 3, 1, 2}) {
      std::string name = "C" + std::to_string(i);
      Sphere(name, {i * 0.5f, 0, 0}, 0.4f, i % 2 == 0, i == 3 ? Body::Kinematic : Body::None);
      made.push_back(name);
    }
    Sphere("Off", {0, 0, 0}, 1, false, Body::None)->SetActive(false);
    Sphere("Disabled", {0, 0, 0}, 1, false, Body::None)->GetComponent<SphereCollider>()->setEnabled(false);
    if (run == 1) StepOnce(rt);
    std::vector<std::string> seen;
    for (Collider* c : Physics::OverlapSphere({1, 0, 0}, 3)) seen.push_back(c->gameObject()->name);
    EXPECT_EQ(seen, made) << "run " << run;
  }
}

// Transforms moved since the last step count after the next step or a sync;
// new colliders count at once.
TEST_F(Queries, MovesCountAfterAStepOrASync) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {1, 1, 1}, false, Body::None);
  EXPECT_EQ(Nearest({0, 0, 0}, kForward), "Wall");
  wall->transform()->setPosition({0, 0, 20});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4);
  wall->transform()->setPosition({0, 0, 30});
  StepOnce(rt);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.distance, 29.5f, 1e-4);
  // Bodies too.
  GameObject* crate = Box("Crate", {3, 0, 5}, {1, 1, 1}, false, Body::Kinematic);
  EXPECT_EQ(Nearest({3, 0, 0}, kForward), "Crate");
  crate->transform()->setPosition({10, 0, 8});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4);
  // A setter counts at once, a field written directly at the next step.
  wall->GetComponent<BoxCollider>()->setSize({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.distance, 28.5f, 1e-4);
}

}  // namespace
