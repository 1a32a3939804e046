#pragma once
// A capsule collider: a cylinder with half-sphere ends, `height` long from
// end to end along the object's X, Y or Z axis (`direction` 0, 1 or 2),
// around `center`. A height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  void setRadius(float r);
  void setHeight(float h);
  void setDirection(int axis);

  static void Reflect(TypeBuilder<CapsuleCollider>& t);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
  bool shapeChanged() const override {
    return radius != builtRadius_ || height != builtHeight_ || direction != builtDirection_;
  }
  float builtRadius_ = -1, builtHeight_ = -1;
  int builtDirection_ = -1;
  bool warned_ = false;
};

}  // namespace engine
