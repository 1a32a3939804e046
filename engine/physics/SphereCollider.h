#pragma once
// A sphere collider of `radius` around `center`; under a non-uniform scale
// the largest axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  void setRadius(float r);

  static void Reflect(TypeBuilder<SphereCollider>& t);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
  bool shapeChanged() const override { return radius != builtRadius_; }
  float builtRadius_ = -1;
};

}  // namespace engine
