/*
 * Checks the built-in primitive meshes for size, valid indices, winding and unit normals. The same
 * loop handles each shape, first its bounds and then its triangles three indices at a time,
 * comparing the winding with the stored normals. A reversed winding would make a shape vanish or
 * show its inside once back faces are culled.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

TEST(Mesh, PrimitivesHaveTheirSizesAndWindClockwiseFromOutside) {
  struct Case {
    PrimitiveType type;
    Vec3 min, max;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
      {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const std::string name = EnumToString(c.type);
    const Mesh& m = *Mesh::Primitive(c.type);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m.boundsMin()[i], c.min[i], 1e-4f) << name << " axis " << i;
      EXPECT_NEAR(m.boundsMax()[i], c.max[i], 1e-4f) << name << " axis " << i;
    }
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    int checked = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      // Checked with ASSERT because the next line uses these indices to read the vertices.
      ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}), m.vertices.size()) << name;
      const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &cc = m.vertices[m.indices[t + 2]];
      // Left-handed: a triangle seen clockwise from its front has cross(b - a, c - a) pointing out.
      Vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
      // A triangle without area has a cross product too close to zero for its direction to mean
      // anything.
      if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
      // For corners (0,0,0), (0,1,0) and (1,0,0), clockwise to a viewer looking along +Z, the
      // cross product is (0,0,-1), towards the viewer. The sum of the three normals stands for the
      // outward side, so a positive dot product means that both agree.
      EXPECT_GT(glm::dot(face, a.normal + b.normal + cc.normal), 0) << name << " triangle " << t / 3;
      ++checked;
    }
    // Keeps the test from passing when the size check above has skipped all triangles.
    EXPECT_GT(checked, 0) << name;
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << name;
  }
  // The quad faces a camera that looks along +Z from in front of it.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->vertices[0].normal, Vec3(0, 0, -1));
}

}  // namespace
}  // namespace engine
