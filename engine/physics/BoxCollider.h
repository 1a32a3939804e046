#pragma once
// A box collider: `size` along the object's own axes, around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  void setSize(const Vec3& s);

  static void Reflect(TypeBuilder<BoxCollider>& t);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
  bool shapeChanged() const override { return size != builtSize_; }
  Vec3 builtSize_{0, 0, 0};
};

}  // namespace engine
