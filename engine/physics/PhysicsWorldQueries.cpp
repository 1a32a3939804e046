// PhysicsWorld: ray casts, sphere casts and sphere overlaps.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

using namespace physics_world;

// ---- queries -------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderSlot& s, uint32_t mask, bool triggers) const {
  if (!s.collider || !s.shape || !((mask >> s.layer) & 1u)) return false;
  if (s.trigger && !triggers) return false;
  return s.collider->enabled() && s.go->activeInHierarchy();
}

// The colliders in one Bullet object, with their world poses.
void PhysicsWorld::Candidates(btCollisionObject* object, std::vector<Candidate>& out) const {
  const Tag* tag = TagOf(object);
  if (!tag || tag->slot < 0) return;
  if (!tag->isBody) {
    out.push_back({tag->slot, object, object->getWorldTransform()});
    return;
  }
  const BodySlot& b = *bodies_[tag->slot];
  for (int i : b.solids) out.push_back({i, object, object->getWorldTransform() * colliders_[i]->local});
}

RaycastHit PhysicsWorld::MakeHit(int slot, const Vec3& point, const Vec3& normal, float distance) const {
  const ColliderSlot& s = *colliders_[slot];
  RaycastHit h;
  h.collider = s.collider;
  h.rigidbody = s.body >= 0 ? bodies_[s.body]->rb : nullptr;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

// Tests the colliders of each object the broadphase finds along the ray and
// keeps every hit.
struct RayGather {
  struct Hit {
    int slot;
    btScalar t;
    btVector3 normal;
  };
  const PhysicsWorld* w;
  btVector3 from, dir;
  btScalar length;
  uint32_t mask;
  bool triggers;
  // Every hit, or with `nearestOnly` just the nearest (by distance, then by
  // the colliders' order, as the sorted list would have it first).
  bool nearestOnly = false;
  std::vector<Hit> hits;

  void Keep(const Hit& h) {
    if (!nearestOnly || hits.empty()) {
      hits.push_back(h);
      return;
    }
    const Hit& best = hits.front();
    if (h.t < best.t || (h.t == best.t && w->colliders_[h.slot]->order < w->colliders_[best.slot]->order))
      hits.front() = h;
  }
  btScalar Bound() const { return hits.empty() ? length : hits.front().t; }

  void Visit(btCollisionObject* object) {
    const PhysicsWorld::Tag* tag = TagOf(object);
    if (!tag || tag->slot < 0) return;
    if (!tag->isBody) {
      Test(tag->slot, object, object->getWorldTransform());
      return;
    }
    for (int i : w->bodies_[tag->slot]->solids) Test(i, object, object->getWorldTransform() * w->colliders_[i]->local);
  }

  // The slot's own fields first, then the shape, and the component's state
  // last: a ray through a crowd passes many colliders it starts inside.
  void Test(int slot, btCollisionObject* object, const btTransform& pose) {
    const PhysicsWorld::ColliderSlot& s = *w->colliders_[slot];
    if (!s.collider || !s.shape || !((mask >> s.layer) & 1u) || (s.trigger && !triggers)) return;
    btScalar t;
    btVector3 n;
    if (ShapeTests::IsPrimitive(s.shape.get())) {
      if (ShapeTests::Contains(s.shape.get(), pose, from)) return;
      if (ShapeTests::Ray(s.shape.get(), pose, from, dir, length, t, n) && w->Accepts(s, mask, triggers))
        Keep({slot, t, n});
      return;
    }
    if (!w->Accepts(s, mask, triggers)) return;
    btVector3 to = from + dir * length;
    btCollisionWorld::ClosestRayResultCallback one(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), object, s.shape.get(), pose, one);
    if (one.hasHit()) {
      n = one.m_hitNormalWorld;
      if (n.dot(dir) > 0) n = -n;
      Keep({slot, one.m_closestHitFraction * length, n});
    }
  }
};

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float length, uint32_t mask, bool triggers,
                           RaycastHit* nearest, std::vector<RaycastHit>* all) {
  Flush();
  RayGather g;
  g.w = this;
  g.from = Bt(origin);
  g.dir = Bt(direction);
  g.length = length;
  g.mask = mask;
  g.triggers = triggers;
  g.nearestOnly = !all;
  if (all) {
    broadphase_->RayTest(g.from, g.from + g.dir * length, mask,
                         [&](void* object) { g.Visit(static_cast<btCollisionObject*>(object)); });
  } else {
    broadphase_->RayTestNearest(g.from, g.from + g.dir * length, mask, [&](void* object) {
      g.Visit(static_cast<btCollisionObject*>(object));
      return g.Bound();
    });
  }
  if (g.hits.empty()) return false;
  std::sort(g.hits.begin(), g.hits.end(), [&](const RayGather::Hit& x, const RayGather::Hit& y) {
    if (x.t != y.t) return x.t < y.t;
    return colliders_[x.slot]->order < colliders_[y.slot]->order;
  });
  auto make = [&](const RayGather::Hit& h) {
    return MakeHit(h.slot, origin + direction * h.t, ToVec(h.normal.normalized()), h.t);
  };
  if (nearest) *nearest = make(g.hits.front());
  if (all) {
    all->clear();
    std::vector<int> seen;
    for (auto& h : g.hits) {
      if (std::find(seen.begin(), seen.end(), h.slot) != seen.end()) continue;
      seen.push_back(h.slot);
      all->push_back(make(h));
    }
  }
  return true;
}

struct SweepGather : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld* w;
  const btConvexShape* sphere;
  btTransform from, to;
  btVector3 dir;
  uint32_t mask;
  bool triggers;
  // The colliders the sphere touches at the start, by slot; or with
  // `touchTest`, each primitive is tested for it here, as OverlapSlots does.
  const std::vector<int>* skip;
  bool touchTest = false;
  btScalar radius = 0;
  // A primitive whose gap to the sphere at the start exceeds this cannot be
  // met on the way (the cast's length with room to spare for Bullet's
  // tolerance), and is passed over without a cast.
  btScalar reach;
  mutable std::vector<PhysicsWorld::Candidate> candidates;
  mutable int slot = -1;
  mutable btScalar fraction = 2;
  mutable btVector3 point, normal;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    candidates.clear();
    w->Candidates(static_cast<btCollisionObject*>(proxy->m_clientObject), candidates);
    for (auto& c : candidates) {
      const PhysicsWorld::ColliderSlot& s = *w->colliders_[c.slot];
      // The slot's own fields, the touched list and the shape before the
      // component's state.
      if (!s.collider || !s.shape || !((mask >> s.layer) & 1u) || (s.trigger && !triggers)) continue;
      if (touchTest ? ShapeTests::IsPrimitive(s.shape.get()) &&
                          ShapeTests::TouchesSphere(s.shape.get(), c.pose, from.getOrigin(), radius) &&
                          w->Accepts(s, mask, triggers)
                    : std::binary_search(skip->begin(), skip->end(), c.slot))
        continue;
      btScalar gap = 0;
      if (ShapeTests::IsPrimitive(s.shape.get()) &&
          !ShapeTests::Overlap(sphere, from, s.shape.get(), c.pose, nullptr, &gap) && gap > reach)
        continue;
      if (!w->Accepts(s, mask, triggers)) continue;
      btCollisionWorld::ClosestConvexResultCallback one(from.getOrigin(), to.getOrigin());
      btCollisionWorld::objectQuerySingle(sphere, from, to, c.object, s.shape.get(), c.pose, one, 0);
      if (!one.hasHit()) continue;
      btScalar f = one.m_closestHitFraction;
      if (f < fraction || (f == fraction && slot >= 0 && s.order < w->colliders_[slot]->order)) {
        fraction = f;
        slot = c.slot;
        point = one.m_hitPointWorld;
        normal = one.m_hitNormalWorld.dot(dir) > 0 ? -one.m_hitNormalWorld : one.m_hitNormalWorld;
      }
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
};

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float length, uint32_t mask,
                              bool triggers, RaycastHit& hit) {
  if (radius <= 0) return Raycast(origin, direction, length, mask, triggers, &hit, nullptr);
  Flush();
  // Layers of lone spheres alone are searched apart: a cast from inside a
  // crowd of range spheres touches many at its start, which are passed over.
  const uint32_t balls = broadphase_->BallLayers(mask);
  const std::vector<int> touching = OverlapSlots(origin, radius, mask, triggers, false, ~balls);
  btSphereShape sphere(radius);
  SweepGather g;
  g.w = this;
  g.sphere = &sphere;
  g.from = btTransform(btQuaternion::getIdentity(), Bt(origin));
  g.to = btTransform(btQuaternion::getIdentity(), Bt(origin + direction * length));
  g.dir = Bt(direction);
  g.mask = mask;
  g.triggers = triggers;
  g.skip = &touching;
  g.reach = length * btScalar(1.01) + btScalar(0.05);
  g.radius = radius;
  // The gather takes only colliders on the mask's layers.
  broadphase_->LimitLayers(mask & ~balls);
  world_->convexSweepTest(&sphere, g.from, g.to, g, 0);
  broadphase_->LimitLayers(~0u);
  g.touchTest = true;
  broadphase_->BallShell(g.from.getOrigin(), radius, radius + g.reach, balls,
                         [&](btBroadphaseProxy* proxy) { g.needsCollision(proxy); });
  if (g.slot < 0) return false;
  hit = MakeHit(g.slot, ToVec(g.point), ToVec(g.normal.normalized()), g.fraction * length);
  return true;
}

// Whether the probe touches a triangle mesh: Bullet is asked, with the mesh
// alone at its pose.
static bool TouchesMesh(btCollisionWorld& world, btCollisionObject& probe, btCollisionShape* mesh,
                        const btTransform& pose) {
  struct Touch : btCollisionWorld::ContactResultCallback {
    bool touched = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() <= 0) touched = true;
      return 0;
    }
  } touch;
  btCollisionObject alone;
  alone.setCollisionShape(mesh);
  alone.setWorldTransform(pose);
  world.contactPairTest(&probe, &alone, touch);
  return touch.touched;
}

std::vector<int> PhysicsWorld::OverlapSlots(const Vec3& center, float radius, uint32_t mask, bool triggers,
                                            bool byOrder, uint32_t trees) {
  Flush();
  btVector3 c = Bt(center), r(radius, radius, radius);
  std::vector<int> out;
  std::vector<Candidate> candidates;
  btSphereShape probeShape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
  // As a ray does: the slot's own fields and the shape first, the
  // component's state last (a blast in a crowd finds many range spheres
  // whose boxes it touches and whose spheres it does not).
  broadphase_->AabbTest(c - r, c + r, mask & trees, [&](void* object) {
    candidates.clear();
    Candidates(static_cast<btCollisionObject*>(object), candidates);
    for (auto& cand : candidates) {
      const ColliderSlot& s = *colliders_[cand.slot];
      if (!s.collider || !s.shape || !((mask >> s.layer) & 1u) || (s.trigger && !triggers)) continue;
      if (ShapeTests::IsPrimitive(s.shape.get())) {
        if (ShapeTests::TouchesSphere(s.shape.get(), cand.pose, c, radius) && Accepts(s, mask, triggers))
          out.push_back(cand.slot);
        continue;
      }
      if (Accepts(s, mask, triggers) && TouchesMesh(*world_, probe, s.shape.get(), cand.pose)) out.push_back(cand.slot);
    }
  });
  if (byOrder)
    std::sort(out.begin(), out.end(), [&](int x, int y) { return colliders_[x]->order < colliders_[y]->order; });
  else
    std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask, bool triggers) {
  std::vector<Collider*> out;
  for (int i : OverlapSlots(center, radius, mask, triggers)) out.push_back(colliders_[i]->collider);
  return out;
}

}  // namespace engine
