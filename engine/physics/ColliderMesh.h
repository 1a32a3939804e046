#pragma once
// The triangles of a MeshCollider: one of the built-in meshes by name
// ("cube", "plane", "quad") or a list of vertices with three vertex indices
// per triangle. In data: "mesh": "plane", or
// "mesh": {"vertices": [[0,0,0], [1,0,0], [0,0,1]], "triangles": [0, 2, 1]}.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

struct ColliderMesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  bool operator==(const ColliderMesh&) const = default;

  // The vertices and indices, with a built-in name resolved; false (and
  // nothing filled) for an unknown name.
  bool Resolve(std::vector<Vec3>& verticesOut, std::vector<int>& trianglesOut) const;
  // What is wrong with this mesh, or "" when it can be built.
  std::string Problem() const;

  // The unit cube centred on the origin; the 10 x 10 ground plane (XZ,
  // facing up); the 1 x 1 quad (XY, facing -Z).
  static bool Builtin(std::string_view name, std::vector<Vec3>& verticesOut, std::vector<int>& trianglesOut);
};

template <>
struct FieldCodec<ColliderMesh> {
  static std::string TypeName() { return "mesh"; }
  static void Load(ColliderMesh& v, const Json& j, LoadContext& ctx);
  static void Copy(const ColliderMesh& s, ColliderMesh& d, CloneContext&) { d = s; }
  static void Save(const ColliderMesh& v, Json& out);
};

}  // namespace engine
