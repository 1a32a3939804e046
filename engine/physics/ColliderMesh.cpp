/*
 * Resolves, checks, loads and saves the triangles of a collider mesh. A non-empty name selects a
 * built-in mesh, otherwise the stored lists count. Load fills a temporary mesh and runs Problem on
 * it before moving it into the target.
 */
#include "engine/physics/ColliderMesh.h"

#include "engine/platform/Json.h"

namespace engine {

bool ColliderMesh::Builtin(std::string_view name, std::vector<Vec3>& v, std::vector<int>& t) {
  if (name == "cube") {
    v.clear();
    // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    // Two triangles per face.
    t = {0, 2, 3, 0, 3, 1,  4, 5, 7, 4, 7, 6,  0, 1, 5, 0, 5, 4,
         2, 6, 7, 2, 7, 3,  0, 4, 6, 0, 6, 2,  1, 3, 7, 1, 7, 5};
    return true;
  }
  if (name == "plane") {
    v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // The index order sets the facing: (v3 - v0) x (v2 - v0) is (0, 100, 0), which points up.
    t = {0, 3, 2, 0, 2, 1};
    return true;
  }
  if (name == "quad") {
    v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    t = {0, 3, 2, 0, 2, 1};
    return true;
  }
  return false;
}

bool ColliderMesh::Resolve(std::vector<Vec3>& v, std::vector<int>& t) const {
  // A name wins over any lists. Explicit lists are copied unchecked; their indices are tested in
  // Problem.
  if (!name.empty()) return Builtin(name, v, t);
  v = vertices;
  t = triangles;
  return true;
}

std::string ColliderMesh::Problem() const {
  if (!name.empty()) {
    std::vector<Vec3> v;
    std::vector<int> t;
    if (!Builtin(name, v, t)) return "unknown mesh \"" + name + "\" (built-in meshes: cube, plane, quad)";
    if (!vertices.empty() || !triangles.empty()) return "a mesh has either a name or vertices and triangles";
    return "";
  }
  // Empty lists pass, since 0 is a multiple of 3 and the loop below has nothing to test.
  if (triangles.size() % 3 != 0)
    return "triangles holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || triangles[i] >= static_cast<int>(vertices.size()))
      return "triangles[" + std::to_string(i) + "] = " + std::to_string(triangles[i]) + " is not a vertex index (" +
             std::to_string(vertices.size()) + " vertices)";
  return "";
}

void FieldCodec<ColliderMesh>::Load(ColliderMesh& v, const Json& j, LoadContext& ctx) {
  ColliderMesh m;
  if (j.is_string()) {
    m.name = j.get<std::string>();
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      ctx.PushField(it.key());
      if (it.key() == "vertices") FieldCodec<std::vector<Vec3>>::Load(m.vertices, it.value(), ctx);
      else if (it.key() == "triangles") FieldCodec<std::vector<int>>::Load(m.triangles, it.value(), ctx);
      else ctx.Fail("unknown field of a mesh (expected vertices and triangles)");
      ctx.PopField();
    }
  } else {
    ctx.Fail("expected a built-in mesh name or {\"vertices\": [...], \"triangles\": [...]}");
  }
  // Checked after both lists are read, because the keys may come in either order and indices need
  // the final vertex count.
  if (std::string p = m.Problem(); !p.empty()) ctx.Fail(p);
  v = std::move(m);
}

void FieldCodec<ColliderMesh>::Save(const ColliderMesh& v, Json& out) {
  if (!v.name.empty()) {
    out = v.name;
    return;
  }
  out = Json::object();
  FieldCodec<std::vector<Vec3>>::Save(v.vertices, out["vertices"]);
  FieldCodec<std::vector<int>>::Save(v.triangles, out["triangles"]);
}

}  // namespace engine
