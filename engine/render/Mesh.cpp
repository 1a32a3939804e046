/*
 * Builds all the primitive shapes on the first request for one and hands out the same read-only
 * meshes afterwards. Flat sides are made as quads, while round bodies are described as stacks of
 * rings that are stitched together, with discs closing any flat ends. Each helper appends to the
 * mesh and offsets its indices by the vertices already there, so helpers can be combined freely
 * within one shape.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Atomic, so meshes constructed on different threads still draw different ids.
std::atomic<uint64_t> g_nextMeshId{1};
constexpr int kSegments = 24;
constexpr int kRings = 16;

// Adds a quadrilateral given bottom-left, top-left, top-right, bottom-right as seen from its front.
void AddQuad(Mesh& m, const MeshVertex& bl, const MeshVertex& tl, const MeshVertex& tr, const MeshVertex& br) {
  // With 8 vertices already present the two triangles are 8, 9, 10 and 8, 10, 11, clockwise from
  // the front.
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {bl, tl, tr, br});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// `right` and `up` are the directions as seen from the front of the face; swapping or negating
// just one would reverse the winding. `half` holds half extents, so 0.5 gives a side of 1.
void AddFace(Mesh& m, Vec3 normal, Vec3 right, Vec3 up, Vec3 centre, Vec2 half) {
  Vec3 r = right * half.x, u = up * half.y;
  AddQuad(m, {centre - r - u, normal, {0, 0}}, {centre - r + u, normal, {0, 1}}, {centre + r + u, normal, {1, 1}},
          {centre + r - u, normal, {1, 0}});
}

// A circle of kSegments + 1 vertices around the Y axis (the seam repeats);
// `normal` is the outward normal's horizontal and vertical parts.
struct Ring {
  // `v` is the texture coordinate of the whole ring. A radius of 0 collapses the ring to a point,
  // as at a sphere's pole or the cone's apex.
  float y, radius, v;
  Vec2 normal;
};

void AddRings(Mesh& m, const std::vector<Ring>& rings) {
  auto start = static_cast<uint32_t>(m.vertices.size());
  for (const Ring& ring : rings) {
    // The last vertex lies where the first does but has u = 1 instead of 0, so the texture does
    // not run backwards across the closing segment.
    for (int j = 0; j <= kSegments; ++j) {
      float a = 2 * math::kPi * static_cast<float>(j) / kSegments;
      float c = std::cos(a), s = std::sin(a);
      Vec3 n(c * ring.normal.x, ring.normal.y, s * ring.normal.x);
      m.vertices.push_back({{c * ring.radius, ring.y, s * ring.radius},
                            glm::normalize(n),
                            {static_cast<float>(j) / kSegments, ring.v}});
    }
  }
  const uint32_t row = kSegments + 1;
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    for (uint32_t j = 0; j < kSegments; ++j) {
      // Rings must come bottom to top, or the triangles would face inwards. With start 0, i = 1
      // and j = 0 the corners are bl 25, br 26, tl 50 and tr 51.
      uint32_t bl = start + static_cast<uint32_t>(i) * row + j, br = bl + 1, tl = bl + row, tr = tl + 1;
      m.indices.insert(m.indices.end(), {bl, tl, tr, bl, tr, br});
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(Mesh& m, float y, float radius, float facing) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  Vec3 n(0, facing, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int j = 0; j <= kSegments; ++j) {
    float a = 2 * math::kPi * static_cast<float>(j) / kSegments;
    float c = std::cos(a), s = std::sin(a);
    m.vertices.push_back({{c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f * facing}});
  }
  for (uint32_t j = 0; j < kSegments; ++j) {
    uint32_t a = centre + 1 + j, b = a + 1;
    // Growing angles run anticlockwise seen from above and clockwise seen from below, so the upper
    // cap reverses the order to stay clockwise from outside.
    if (facing > 0) m.indices.insert(m.indices.end(), {centre, b, a});
    else m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

// Rings `from` to `to` of a sphere of radius r centred at height yc (ring 0 at the south pole).
void AppendSphereRings(std::vector<Ring>& rings, float r, float yc, int from, int to, float vOf(float)) {
  for (int i = from; i <= to; ++i) {
    // Latitude runs from -90 to 90 degrees: ring 0 is the south pole, ring 8 the equator and ring
    // 16 the north pole.
    float lat = math::kPi * (static_cast<float>(i) / kRings - 0.5f);
    float y = yc + std::sin(lat) * r;
    rings.push_back({y, std::cos(lat) * r, vOf(y), {std::cos(lat), std::sin(lat)}});
  }
}

std::shared_ptr<const Mesh> Build(PrimitiveType type) {
  auto m = std::make_shared<Mesh>();
  switch (type) {
    case PrimitiveType::Cube: {
      const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
      AddFace(*m, -Z, X, Y, -Z * 0.5f, {0.5f, 0.5f});
      AddFace(*m, Z, -X, Y, Z * 0.5f, {0.5f, 0.5f});
      AddFace(*m, X, Z, Y, X * 0.5f, {0.5f, 0.5f});
      AddFace(*m, -X, -Z, Y, -X * 0.5f, {0.5f, 0.5f});
      AddFace(*m, Y, X, Z, Y * 0.5f, {0.5f, 0.5f});
      AddFace(*m, -Y, X, -Z, -Y * 0.5f, {0.5f, 0.5f});
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<Ring> rings;
      AppendSphereRings(rings, 0.5f, 0, 0, kRings, [](float y) { return y + 0.5f; });
      AddRings(*m, rings);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<Ring> rings;
      auto v = [](float y) { return (y + 1) / 2; };
      // Both halves include the equator ring, once at y = -0.5 and once at 0.5. The quads stitched
      // between those two rings form the straight wall.
      AppendSphereRings(rings, 0.5f, -0.5f, 0, kRings / 2, v);
      AppendSphereRings(rings, 0.5f, 0.5f, kRings / 2, kRings, v);
      AddRings(*m, rings);
      break;
    }
    case PrimitiveType::Cylinder: {
      AddRings(*m, {Ring{-1, 0.5f, 0, {1, 0}}, Ring{1, 0.5f, 1, {1, 0}}});
      // Caps bring their own rim vertices, because the side's vertices carry horizontal normals
      // and sharing them would smooth the edge.
      AddCap(*m, 1, 0.5f, 1);
      AddCap(*m, -1, 0.5f, -1);
      break;
    }
    case PrimitiveType::Cone: {
      // The slant normal leans up by the cone's radius over its height.
      AddRings(*m, {Ring{-0.5f, 0.5f, 0, {1, 0.5f}}, Ring{0.5f, 0, 1, {1, 0.5f}}});
      AddCap(*m, -0.5f, 0.5f, -1);
      break;
    }
    case PrimitiveType::Plane:
      AddFace(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {5, 5});
      break;
    case PrimitiveType::Quad:
      AddFace(*m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0.5f, 0.5f});
      break;
  }
  return m;
}

}  // namespace

const EnumTable& EnumNames(PrimitiveType) {
  static const EnumTable t{{"cube", 0},  {"sphere", 1}, {"cylinder", 2}, {"capsule", 3},
                           {"cone", 4},  {"plane", 5},  {"quad", 6}};
  return t;
}

Mesh::Mesh() : id_(g_nextMeshId++) {}

const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveType type) {
  // The vector is indexed by enum value, so the name table must list the shapes in value order,
  // starting at 0 and without gaps.
  static const std::vector<std::shared_ptr<const Mesh>> all = [] {
    std::vector<std::shared_ptr<const Mesh>> v;
    for (auto& [name, value] : EnumNames(PrimitiveType{})) v.push_back(Build(static_cast<PrimitiveType>(value)));
    return v;
  }();
  return all.at(static_cast<size_t>(type));
}

Vec3 Mesh::boundsMin() const {
  Vec3 lo(std::numeric_limits<float>::max());
  for (auto& v : vertices) lo = glm::min(lo, v.position);
  return vertices.empty() ? Vec3(0) : lo;
}

Vec3 Mesh::boundsMax() const {
  // lowest() is needed because min() is the smallest positive float, which would win over purely
  // negative coordinates.
  Vec3 hi(std::numeric_limits<float>::lowest());
  for (auto& v : vertices) hi = glm::max(hi, v.position);
  return vertices.empty() ? Vec3(0) : hi;
}

}  // namespace engine
