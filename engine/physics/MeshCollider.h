#pragma once
// A collider made of triangles (ground, walls, odd-shaped triggers). Meshes
// are hollow: they touch what crosses their surface, never what lies wholly
// inside, and two meshes never touch each other.
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderMesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  ColliderMesh mesh;

  void setMesh(ColliderMesh m);

  static void Reflect(TypeBuilder<MeshCollider>& t);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
  bool shapeChanged() const override { return !(mesh == built_); }
  ColliderMesh built_;
  bool warned_ = false;
};

}  // namespace engine
