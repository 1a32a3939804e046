/*
 * Builds the Bullet sphere and notes the radius used, so that shapeChanged() also notices a radius
 * assigned directly.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  ReflectCollider(t);
  t.field("radius", &SphereCollider::radius);
}

void SphereCollider::setRadius(float r) {
  radius = r;
  Touch();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) {
  builtRadius_ = radius;
  Vec3 a = glm::abs(scale);
  // Signs are dropped, so mirroring is harmless: radius 0.5 under scale (1, -3, 2) gives 1.5.
  float s = std::max(a.x, std::max(a.y, a.z));
  return std::make_unique<btSphereShape>(std::abs(radius) * s);
}

}  // namespace engine
