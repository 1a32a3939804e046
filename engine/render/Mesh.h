#pragma once
// Triangle geometry on the CPU, and the built-in shapes that renderers name
// in data. Front faces wind clockwise seen from outside (left-handed). Sizes:
// cube 1x1x1, sphere 1 across, cylinder and capsule 2 tall and 1 across,
// cone 1 tall with a base 1 across (apex up), all centred on the origin;
// plane 10x10 on XZ facing up; quad 1x1 on XY facing -Z.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad };
const EnumTable& EnumNames(PrimitiveType);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  Mesh();
  // Shared, built once per process.
  static const std::shared_ptr<const Mesh>& Primitive(PrimitiveType type);

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  uint64_t id() const { return id_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;

 private:
  uint64_t id_;
};

}  // namespace engine
