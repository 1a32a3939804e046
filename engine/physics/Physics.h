#pragma once
// Questions to the physics world (rays, sphere casts, overlaps), the layer
// collision matrix and gravity. Queries see colliders as of the last physics
// step: transforms moved since then count after the next step or after
// SyncTransforms(); colliders added or changed through setters count at once.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders: as Physics::queriesHitTriggers
// says, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int AllLayers = ~0;
  // Every layer except those that content/layers.json leaves out of it; reads
  // as an int mask (looked up when used, the file being data).
  struct DefaultLayers {
    operator int() const;
  };
  static constexpr DefaultLayers DefaultRaycastLayers{};

  static inline bool queriesHitTriggers = true;

  static Vec3 gravity();
  static void setGravity(const Vec3& g);

  // The nearest collider along the ray. Colliders that contain the origin
  // are skipped; `direction` need not be of unit length.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider along the ray, one hit each, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The first collider that a sphere of `radius` meets when moved along
  // `direction`. Colliders that the sphere already touches at the start are
  // skipped.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider touching the sphere, once each, oldest collider first.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Pushes transforms moved since the last step into the physics world now
  // (placement while time stands still).
  static void SyncTransforms();
};

}  // namespace engine
