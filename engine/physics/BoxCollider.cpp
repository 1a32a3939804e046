/*
 * Turns size and scale into a Bullet box.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  ReflectCollider(t);
  t.field("size", &BoxCollider::size);
}

void BoxCollider::setSize(const Vec3& s) {
  size = s;
  Touch();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) {
  builtSize_ = size;
  // Bullet takes half extents, and abs undoes a mirroring scale: size 2 at scale -3 gives 3.
  Vec3 half = glm::abs(size * scale) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace engine
