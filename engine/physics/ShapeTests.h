#pragma once
// Exact point, ray, sphere and overlap tests against the convex primitives
// (box, sphere, capsule) that queries and trigger contacts use instead of
// Bullet's iterative ones.
#include <btBulletCollisionCommon.h>

namespace engine {

class ShapeTests {
 public:
  // Box, sphere or capsule.
  static bool IsPrimitive(const btCollisionShape* shape);
  // Whether a primitive placed at `pose` contains `point` (surface included).
  static bool Contains(const btCollisionShape* shape, const btTransform& pose, const btVector3& point);
  // The first crossing of the surface by the ray from `from` along unit `dir`
  // within `maxT`, for a ray that starts outside.
  static bool Ray(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                  const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal);
  // Whether the sphere touches or overlaps the primitive.
  static bool TouchesSphere(const btCollisionShape* shape, const btTransform& pose, const btVector3& center,
                            btScalar radius);
  // Whether two primitives touch or overlap. With `depth`, also how far
  // either may move before they part, and with `gap`, for two apart, how far
  // before they touch, each as a safe lower bound: worked out for every
  // pairing but two boxes (0 there).
  static bool Overlap(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b,
                      const btTransform& poseB, btScalar* depth = nullptr, btScalar* gap = nullptr);
};

}  // namespace engine
