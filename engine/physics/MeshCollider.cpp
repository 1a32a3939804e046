/*
 * Builds the Bullet shape for a collider made of triangles. MakeShape resolves the mesh, scales
 * its vertices and moves them into a shape that owns them, or returns null when the mesh is
 * unusable or empty.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

namespace {

// Bullet's mesh shape only points at its triangles; this one owns them.
struct MeshStore {
  std::unique_ptr<btTriangleMesh> triangles;
};
// The store comes first among the bases, so the triangles exist when Bullet builds its tree from
// them and outlive the Bullet part on destruction.
struct OwnedMeshShape : MeshStore, btBvhTriangleMeshShape {
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> t)
      : MeshStore{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  ReflectCollider(t);
  t.field("mesh", &MeshCollider::mesh);
}

void MeshCollider::setMesh(ColliderMesh m) {
  mesh = std::move(m);
  Touch();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) {
  // Noted even if building fails, so shapeChanged stays false until the mesh differs again.
  built_ = mesh;
  std::string problem = mesh.Problem();
  std::vector<Vec3> v;
  std::vector<int> t;
  if (problem.empty()) mesh.Resolve(v, t);
  if (problem.empty() && t.empty()) problem = "the mesh has no triangles";
  if (!problem.empty()) {
    if (!warned_) Log::Error("MeshCollider on '" + gameObject()->name + "': mesh: " + problem);
    warned_ = true;
    return nullptr;
  }
  warned_ = false;
  auto store = std::make_unique<btTriangleMesh>();
  auto at = [&](int i) {
    Vec3 p = v[i] * scale;
    return btVector3(p.x, p.y, p.z);
  };
  for (size_t i = 0; i + 2 < t.size(); i += 3) store->addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]));
  return std::make_unique<OwnedMeshShape>(std::move(store));
}

}  // namespace engine
