/*
 * Builds a Bullet capsule from radius, height and axis. Each setter stores its field and then
 * calls Touch, while MakeShape records the fields it used for shapeChanged to compare.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  ReflectCollider(t);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::setRadius(float r) {
  radius = r;
  Touch();
}

void CapsuleCollider::setHeight(float h) {
  height = h;
  Touch();
}

void CapsuleCollider::setDirection(int axis) {
  direction = axis;
  Touch();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) {
  builtRadius_ = radius;
  builtHeight_ = height;
  // Keeps the raw value, not the corrected axis; otherwise an invalid direction would make
  // shapeChanged true forever.
  builtDirection_ = direction;
  int axis = direction;
  if (axis < 0 || axis > 2) {
    if (!warned_)
      Log::Error("CapsuleCollider on '" + gameObject()->name + "': direction " + std::to_string(direction) +
                 " is not 0 (X), 1 (Y) or 2 (Z); using 1 (Y)");
    warned_ = true;
    axis = 1;
  }
  // The radius scales with the larger of the two other axes, the height with its own.
  Vec3 a = glm::abs(scale);
  float r = std::abs(radius) * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  // Bullet wants the length between the end spheres' centres: the defaults at scale 1 give 2 - 1 =
  // 1. At scale (3, 1, 1) the radius is 1.5, so 2 - 3 clamps to 0.
  float cylinder = std::max(0.f, std::abs(height) * a[axis] - 2 * r);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

}  // namespace engine
