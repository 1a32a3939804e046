/*
 * Checks how scene objects are turned into few draw calls. RenderQueue gathers the mesh renderers:
 * opaque ones are grouped into batches of instances, while see-through ones are sorted by distance
 * for a given view. StreamBuilder does the grouping for ready-made vertices, whose order may not
 * change, and LineRenderer supplies such vertices. The tests therefore look at two things
 * together: how many draws result, and whether each object appears in the right one. Collect has
 * to run after the scene is set up and before the batches are read.
 */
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
#include "engine/render/StreamBuilder.h"

namespace engine {
namespace {

// Draws of the meshes as a camera at the origin looking along +Z sees them.
size_t NonEmptyBatches(const RenderQueue& q) {
  size_t n = q.TransparentBatches({0, 0, 0}, {0, 0, 1}, false).size();
  // Batches without instances are not counted, since they would draw nothing.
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
    // The mesh changes with each object and the texture after each five, so ten objects in a row
    // cover all ten pairs. Object 7 gets the cylinder (7 % 5 = 2) with the red texture (7 / 5 % 2
    // = 1).
    r->mesh = meshes[i % 5];
    r->texture = textures[(i / 5) % 2];
    // Random colours show that colour travels with the instance and does not split a batch.
    r->color = Color(Random::Range(0.f, 1.f), Random::Range(0.f, 1.f), Random::Range(0.f, 1.f));
    // The x position doubles as the object's number, read back below from the matrix.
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
  // The total of 500 alone would not notice one object missing and another drawn twice.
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
  // The batch is indexed next, so a wrong count has to stop the test here.
  ASSERT_EQ(q.batches().size(), 1u);
  const InstanceData& inst = q.batches()[0].instances.at(0);
  EXPECT_EQ(inst.model, r->transform()->localToWorldMatrix());
  EXPECT_EQ(inst.color, Color(0.5f, 0.25f, 1, 1));
  // The scale comes first and the offset second: (3, 1) and (0, -4).
  EXPECT_EQ(inst.uvTransform, Vec4(3, 1, 0, -4));
}

TEST(RenderQueue, LeavesOutWhatShouldNotDrawAndSplitsWhatDrawsDifferently) {
  // Each case applies one change to the second of two equal renderers; batches and instances are
  // the totals for both.
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> change;
    size_t batches, instances;
  };
  // A change that hides the renderer leaves one batch with one instance. One that needs a
  // different draw gives two batches and still two instances. A negative scale belongs to the
  // second kind because it reverses the winding of the triangles, and half alpha because it moves
  // the object to the see-through draws.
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
         // Carries out the pending destruction at once, so that Collect already sees the scene
         // without the object. The renderer may not be used after this.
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

// See-through objects blend over what is behind them, so they draw farthest
// first whatever order they were made in, and a draw holds only neighbours in
// that order: a different material between two equal ones splits them.
TEST(RenderQueue, SeeThroughObjectsDrawFarthestFirstAndGroupOnlyNeighbours) {
  const std::shared_ptr<Texture> a = Texture::Solid(2, 2, Color::red()), b = Texture::Solid(2, 2, Color::blue());
  struct Case {
    const char* what;
    std::vector<std::pair<float, const Texture*>> objects;  // depth along +Z and texture, in making order
    std::vector<std::pair<const Texture*, std::vector<float>>> draws;  // texture and depths, in draw order
  };
  // In the second case the order from the back is a at 3, b at 2, a at 1. Joining the two a
  // objects would draw b too early or too late, so two materials need three draws.
  const std::vector<Case> cases = {
      {"equal materials, made near first", {{1, a.get()}, {3, a.get()}, {2, a.get()}}, {{a.get(), {3, 2, 1}}}},
      {"another material between them", {{1, a.get()}, {2, b.get()}, {3, a.get()}},
       {{a.get(), {3}}, {b.get(), {2}}, {a.get(), {1}}}},
      {"the other material in front", {{1, b.get()}, {2, a.get()}, {3, a.get()}},
       {{a.get(), {3, 2}}, {b.get(), {1}}}},
  };
  for (const Case& c : cases) {
    Runtime rt;
    // Opaque objects of the same mesh and material neither split nor join the see-through ones.
    for (float z : {1.5f, 2.5f}) {
      // Their depths of 1.5 and 2.5 lie between those of the see-through objects, so a queue that
      // mixed the two kinds would break up the expected draws.
      auto* solid = GameObject::Create("Solid")->AddComponent<MeshRenderer>();
      solid->texture = a;
      solid->transform()->setPosition({0, 0, z});
    }
    for (auto [z, texture] : c.objects) {
      auto* r = GameObject::Create("Glass")->AddComponent<MeshRenderer>();
      // The table holds raw pointers for comparison; the renderer needs the shared pointer that
      // belongs to them.
      r->texture = texture == a.get() ? a : b;
      // An alpha below 1 is what makes the object see-through.
      r->color.a = 0.5f;
      r->transform()->setPosition({0, 0, z});
    }
    RenderQueue q;
    q.Collect();
    ASSERT_EQ(q.batches().size(), 1u) << c.what;
    EXPECT_EQ(q.batches()[0].instances.size(), 2u) << c.what;
    const auto draws = q.TransparentBatches({0, 0, 0}, {0, 0, 1}, false);
    ASSERT_EQ(draws.size(), c.draws.size()) << c.what;
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_TRUE(draws[i].transparent) << c.what;
      EXPECT_EQ(draws[i].texture.get(), c.draws[i].first) << c.what << ", draw " << i;
      std::vector<float> depths;
      // Column 3 of the model matrix is the translation, so this is the object's z, which equals
      // its depth for this view.
      for (const InstanceData& inst : draws[i].instances) depths.push_back(inst.model[3][2]);
      EXPECT_EQ(depths, c.draws[i].second) << c.what << ", draw " << i;
    }
    // Seen from the other side the order turns round.
    const auto back = q.TransparentBatches({0, 0, 10}, {0, 0, -1}, true);
    // From z = 10 looking back, depth 1 is 9 away and depth 3 is 7 away, so 3 is now the nearest
    // and comes last. Reversing the order keeps the same runs of neighbours, hence the same number
    // of draws.
    ASSERT_EQ(back.size(), c.draws.size()) << c.what;
    EXPECT_EQ(back.back().instances.back().model[3][2], 3.f) << c.what;
  }
}

// Lines, particles and widgets keep their order exactly; a texture change
// costs a draw call only when the draw has no texture unit left for it.
TEST(StreamBuilder, KeepsTheOrderAndStartsADrawOnlyWhenTheTextureSlotsRunOut) {
  const std::shared_ptr<Texture> a = Texture::Solid(1, 1, Color::red()), b = Texture::Solid(1, 1, Color::blue()),
                                 c = Texture::Solid(1, 1, Color::green());
  // The world flag is part of what a slot holds: the same texture with the other flag takes a slot
  // of its own.
  struct Item {
    std::shared_ptr<Texture> texture;
    bool world;
  };
  struct Case {
    int slots;
    std::vector<Item> items;  // three vertices each, in draw order
    std::vector<std::vector<int>> draws;  // per draw, the slot of each item in it
  };
  // In the third case a and b fill both slots, so c starts a new draw in slot 0, and a, already
  // used before, has to take slot 1 there. In the fourth, a takes two slots because of its two
  // flags, and the null texture, which needs a slot like any other, opens a second draw.
  const std::vector<Case> cases = {
      {1, {{a, true}, {a, true}, {b, true}, {a, true}}, {{0, 0}, {0}, {0}}},
      {2, {{a, true}, {b, true}, {a, true}, {b, true}}, {{0, 1, 0, 1}}},
      {2, {{a, true}, {b, true}, {c, true}, {a, true}}, {{0, 1}, {0, 1}}},
      {2, {{a, true}, {a, false}, {a, true}, {nullptr, false}}, {{0, 1, 0}, {0}}},
      {16, {{a, true}, {b, false}, {c, true}, {nullptr, false}, {b, false}}, {{0, 1, 2, 3, 1}}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& cs = cases[n];
    StreamBuilder s(cs.slots);
    for (size_t i = 0; i < cs.items.size(); ++i) {
      // Vertices are appended first and then claimed: Add covers the range from this index to the
      // current end.
      const size_t first = s.vertices.size();
      // The x position holds the item's number, to show later that the vertices were not
      // reordered.
      for (int v = 0; v < 3; ++v) s.vertices.push_back({Vec3(static_cast<float>(i)), {}, Color::white()});
      s.Add(cs.items[i].texture, cs.items[i].world, first);
      // If this empty range took a slot for c, the slot numbers of the following items would
      // shift.
      s.Add(c, true, s.vertices.size());  // nothing added: no effect
    }
    ASSERT_EQ(s.draws().size(), cs.draws.size()) << "case " << n;
    // item counts on across the draws, while next is the vertex at which the following draw must
    // begin.
    size_t item = 0, next = 0;
    for (size_t d = 0; d < s.draws().size(); ++d) {
      const StreamDraw& draw = s.draws()[d];
      // No gap and no overlap is allowed, as either would lose vertices or draw them twice.
      EXPECT_EQ(draw.first, next) << "case " << n << ": draws follow each other";
      EXPECT_EQ(draw.count, cs.draws[d].size() * 3) << "case " << n;
      EXPECT_LE(draw.textures.size(), static_cast<size_t>(cs.slots)) << "case " << n;
      next = draw.first + draw.count;
      for (int slot : cs.draws[d]) {
        const StreamVertex& v = s.vertices[item * 3];
        EXPECT_EQ(v.position.x, static_cast<float>(item)) << "case " << n;
        EXPECT_EQ(v.slot, static_cast<float>(slot)) << "case " << n << ", item " << item;
        ASSERT_LT(static_cast<size_t>(slot), draw.textures.size());
        EXPECT_EQ(draw.textures[static_cast<size_t>(slot)], (StreamTexture{cs.items[item].texture, cs.items[item].world}))
            << "case " << n << ", item " << item;
        ++item;
      }
    }
    // The draws together must reach the last vertex, so nothing is left undrawn at the end.
    EXPECT_EQ(next, s.vertices.size()) << "case " << n;
  }
}

TEST(LineRenderer, StripFacesTheViewerWithTheLineWidth) {
  Runtime rt;
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->width = 0.5f;
  // Three points make two segments, or 12 vertices; the loop adds a closing segment from the last
  // point to the first, which makes 18.
  line->positions = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  for (bool loop : {false, true}) {
    line->loop = loop;
    std::vector<StreamVertex> v;
    line->BuildStrip({}, {0, -1, 0}, true, v);
    ASSERT_EQ(v.size(), loop ? 18u : 12u) << "six vertices a segment";
    // Seen from above, the strip lies flat: its two edges are apart on the ground, not in height.
    EXPECT_NEAR(v[0].position.y, 0, 1e-5f);
    // Vertices 0 and 5 lie on opposite edges at the same end of the first segment, so their
    // distance is the line's width.
    EXPECT_NEAR(glm::length(v[0].position - v[5].position), 0.5f, 1e-4f);
  }

  // Valid indices are 0 to 2. The call has to log the error and leave the list at three points
  // rather than grow it.
  line->SetPosition(7, {1, 1, 1});
  EXPECT_TRUE(rt.LogContains("SetPosition index 7 is out of range (3 points)"));
  EXPECT_EQ(line->GetPosition(2), Vec3(4, 0, 4));
}

}  // namespace
}  // namespace engine
