#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

namespace engine {
namespace {

size_t NonEmptyBatches(const RenderQueue& q) {
  size_t n = 0;
  for (auto& b : q.batches()) n += b.instances.empty() ? 0 : 1;
  return n;
}

TEST(RenderQueue, BatchesGrowWithMeshTexturePairsNotWithObjects) {
  Runtime rt;
  const PrimitiveType meshes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                  PrimitiveType::Cone, PrimitiveType::Plane};
  const std::shared_ptr<Texture> textures[] = {nullptr, Texture::Solid(4, 4, Color::red())};
  for (int i = 0; i < 500; ++i) {
    auto* r = GameObject::Create("Obj")->AddComponent<MeshRenderer>();
    r->mesh = meshes[i % 5];
    r->texture = textures[(i / 5) % 2];
    r->color = Color(Random::Range(0.f, 1.f), Random::Range(0.f, 1.f), Random::Range(0.f, 1.f));
    r->transform()->setPosition({static_cast<float>(i), 0, 0});
  }
  RenderQueue q;
  q.Collect();
  EXPECT_EQ(NonEmptyBatches(q), 10u);
  EXPECT_EQ(q.instanceCount(), 500u);
  // Every object is drawn exactly once.
  std::vector<int> seen(500, 0);
  for (auto& b : q.batches())
    for (auto& inst : b.instances) ++seen.at(static_cast<size_t>(inst.model[3][0]));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 500);
}

TEST(RenderQueue, InstancesCarryTheirRendererState) {
  Runtime rt;
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  r->transform()->setPosition({1, 2, 3});
  r->transform()->setLocalScale({2, 2, 2});
  r->material().color = Color(0.5f, 0.25f, 1, 1);
  r->material().textureOffset = {0, -4};
  r->material().textureScale = {3, 1};
  RenderQueue q;
  q.Collect();
  ASSERT_EQ(q.batches().size(), 1u);
  const InstanceData& inst = q.batches()[0].instances.at(0);
  EXPECT_EQ(inst.model, r->transform()->localToWorldMatrix());
  EXPECT_EQ(inst.color, Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(inst.uvTransform, Vec4(3, 1, 0, -4));
}

TEST(RenderQueue, LeavesOutWhatShouldNotDrawAndSplitsWhatDrawsDifferently) {
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> change;
    size_t batches, instances;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](MeshRenderer&) {}, 1, 2},
      {"renderer switched off", [](MeshRenderer& r) { r.setEnabled(false); }, 1, 1},
      {"object deactivated", [](MeshRenderer& r) { r.gameObject()->SetActive(false); }, 1, 1},
      {"parent deactivated",
       [](MeshRenderer& r) {
         GameObject* parent = GameObject::Create("Parent");
         r.transform()->SetParent(parent->transform());
         parent->SetActive(false);
       },
       1, 1},
      {"destroyed",
       [](MeshRenderer& r) {
         Destroy(r.gameObject());
         World::instance().ProcessDestroysNow();
       },
       1, 1},
      {"other mesh", [](MeshRenderer& r) { r.mesh = PrimitiveType::Capsule; }, 2, 2},
      {"other texture by code", [](MeshRenderer& r) { r.material().texture = Texture::Solid(2, 2, Color::red()); }, 2, 2},
      {"casts no shadow", [](MeshRenderer& r) { r.castShadows = false; }, 2, 2},
      {"receives no shadow", [](MeshRenderer& r) { r.receiveShadows = false; }, 2, 2},
      {"mirrored by a negative scale", [](MeshRenderer& r) { r.transform()->setLocalScale({-1, 1, 1}); }, 2, 2},
      {"see-through colour", [](MeshRenderer& r) { r.material().color.a = 0.5f; }, 2, 2},
      {"only another colour", [](MeshRenderer& r) { r.material().color = Color::red(); }, 1, 2},
  };
  for (const Case& c : cases) {
    Runtime rt;
    GameObject::Create("Kept")->AddComponent<MeshRenderer>();
    auto* changed = GameObject::Create("Changed")->AddComponent<MeshRenderer>();
    c.change(*changed);
    RenderQueue q;
    q.Collect();
    EXPECT_EQ(NonEmptyBatches(q), c.batches) << c.what;
    EXPECT_EQ(q.instanceCount(), c.instances) << c.what;
  }
}

TEST(LineRenderer, StripFacesTheViewerWithTheLineWidth) {
  Runtime rt;
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->width = 0.5f;
  line->positions = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  for (bool loop : {false, true}) {
    line->loop = loop;
    std::vector<StreamVertex> v;
    line->BuildStrip({}, {0, -1, 0}, true, v);
    ASSERT_EQ(v.size(), loop ? 18u : 12u) << "six vertices a segment";
    // Seen from above, the strip lies flat: its two edges are apart on the ground, not in height.
    EXPECT_NEAR(v[0].position.y, 0, 1e-5f);
    EXPECT_NEAR(glm::length(v[0].position - v[5].position), 0.5f, 1e-4f);
  }

  line->SetPosition(7, {1, 1, 1});
  EXPECT_TRUE(rt.LogContains("SetPosition index 7 is out of range (3 points)"));
  EXPECT_EQ(line->GetPosition(2), Vec3(4, 0, 4));
}

}  // namespace
}  // namespace engine
