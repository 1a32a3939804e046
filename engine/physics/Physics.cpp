/*
 * Answers physics queries by passing them to the current module's world. Casts first get a unit
 * direction and a limited length, and the forms that take a Ray unpack it and call the others.
 * With no current module, queries return false or an empty list and SyncTransforms does nothing.
 * Gravity and layer collisions are kept outside the world, so they can be set before one exists.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

Vec3 worldGravity(0, -9.81f, 0);

// Rays longer than this are cut to it: the maps are far smaller, and floats
// lose their precision over longer spans.
constexpr float kLongestQuery = 1e5f;

PhysicsWorld* QueryWorld() {
  auto* m = PhysicsModule::current();
  return m ? &m->world() : nullptr;
}

// UseGlobal reads the shared setting at the time of the query, so changing it affects later
// queries only.
bool HitsTriggers(QueryTriggers q) {
  return q == QueryTriggers::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggers::Collide;
}

// A unit direction and a usable length, or false when there is nothing to cast.
bool Normalise(const Vec3& direction, float maxDistance, Vec3& dir, float& length) {
  float len = glm::length(direction);
  // The comparisons are negated so that NaN fails them too. An infinite maxDistance passes and is
  // cut to kLongestQuery below, but an infinite direction is refused.
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance > 0)) return false;
  dir = direction / len;
  // The length comes from maxDistance alone: direction (0, 3, 4) with maxDistance 10 gives (0,
  // 0.6, 0.8) and 10, not 50.
  length = std::min(maxDistance, kLongestQuery);
  return true;
}

}  // namespace

// Looked up at each conversion, so the mask follows a reloaded layer file.
Physics::DefaultLayers::operator int() const { return static_cast<int>(Layers::table().defaultQueryMask); }

Vec3 Physics::gravity() { return worldGravity; }
void Physics::setGravity(const Vec3& g) { worldGravity = g; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  Vec3 dir;
  float length;
  PhysicsWorld* w = QueryWorld();
  if (!w || !Normalise(direction, maxDistance, dir, length)) return false;
  // The last two arguments choose where results go: a single hit here, a list in RaycastAll.
  return w->Raycast(origin, dir, length, static_cast<uint32_t>(layerMask), HitsTriggers(triggers), &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> all;
  Vec3 dir;
  float length;
  PhysicsWorld* w = QueryWorld();
  if (w && Normalise(direction, maxDistance, dir, length))
    w->Raycast(origin, dir, length, static_cast<uint32_t>(layerMask), HitsTriggers(triggers), nullptr, &all);
  return all;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggers triggers) {
  Vec3 dir;
  float length;
  PhysicsWorld* w = QueryWorld();
  if (!w || !Normalise(direction, maxDistance, dir, length)) return false;
  return w->SphereCast(origin, radius, dir, length, static_cast<uint32_t>(layerMask), HitsTriggers(triggers), hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggers triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
  PhysicsWorld* w = QueryWorld();
  // Refuses negative and NaN radii; zero is let through.
  if (!w || !(radius >= 0)) return {};
  return w->OverlapSphere(center, radius, static_cast<uint32_t>(layerMask), HitsTriggers(triggers));
}

// Layers stores which pairs collide, the opposite of ignore, so the flag is flipped. Numbers out
// of range are logged and change nothing.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { Layers::SetCollide(layer1, layer2, !ignore); }

// Out-of-range layers read as ignored, since Collide is false for them.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !Layers::Collide(layer1, layer2); }

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = QueryWorld()) w->SyncTransforms();
}

}  // namespace engine
