#include "engine/physics/ShapeTests.h"

#include <cmath>

namespace engine {

namespace {

// A capsule as a segment along one local axis with a radius.
struct Capsule {
  int axis;
  btScalar half, radius;
};

Capsule CapsuleOf(const btCollisionShape* shape) {
  auto* c = static_cast<const btCapsuleShape*>(shape);
  return {c->getUpAxis(), c->getHalfHeight(), c->getRadius()};
}

btVector3 ClosestOnSegment(const Capsule& c, const btVector3& p) {
  btVector3 q(0, 0, 0);
  q[c.axis] = btClamped(p[c.axis], -c.half, c.half);
  return q;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
  btVector3 oc = o - c;
  btScalar b = oc.dot(d);
  btScalar cc = oc.length2() - r * r;
  btScalar disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

}  // namespace

bool ShapeTests::IsPrimitive(const btCollisionShape* shape) {
  int type = shape->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool ShapeTests::Contains(const btCollisionShape* shape, const btTransform& pose, const btVector3& point) {
  btVector3 p = pose.invXform(point);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return std::abs(p.x()) <= h.x() && std::abs(p.y()) <= h.y() && std::abs(p.z()) <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      return p.length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      Capsule c = CapsuleOf(shape);
      return (p - ClosestOnSegment(c, p)).length2() <= c.radius * c.radius;
    }
    default: return false;
  }
}

bool ShapeTests::Ray(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                     const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal) {
  btVector3 o = pose.invXform(from);
  btVector3 d = pose.getBasis().transpose() * dir;
  btVector3 n(0, 0, 0);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-9)) {
          if (std::abs(o[i]) > h[i]) return false;
          continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        btScalar near = std::min(t1, t2), far = std::max(t1, t2);
        if (near > enter) {
          enter = near;
          n = btVector3(0, 0, 0);
          n[i] = d[i] > 0 ? -1 : 1;
        }
        leave = std::min(leave, far);
      }
      if (enter > leave || enter < 0) return false;
      t = enter;
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      if (!RaySphere(o, d, btVector3(0, 0, 0), r, t)) return false;
      n = (o + d * t) / (r > 0 ? r : 1);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      Capsule c = CapsuleOf(shape);
      bool found = false;
      btVector3 axis(0, 0, 0);
      axis[c.axis] = 1;
      btVector3 oPerp = o - axis * o[c.axis], dPerp = d - axis * d[c.axis];
      btScalar A = dPerp.length2(), B = 2 * oPerp.dot(dPerp), C = oPerp.length2() - c.radius * c.radius;
      if (A > btScalar(1e-12)) {
        btScalar disc = B * B - 4 * A * C;
        if (disc >= 0) {
          btScalar tc = (-B - std::sqrt(disc)) / (2 * A);
          btVector3 p = o + d * tc;
          if (tc >= 0 && std::abs(p[c.axis]) <= c.half) {
            t = tc;
            n = (p - axis * p[c.axis]) / c.radius;
            found = true;
          }
        }
      }
      for (btScalar end : {-c.half, c.half}) {
        btVector3 centre = axis * end;
        btScalar ts;
        if (RaySphere(o, d, centre, c.radius, ts) && (!found || ts < t)) {
          t = ts;
          n = (o + d * ts - centre) / c.radius;
          found = true;
        }
      }
      if (!found) return false;
      break;
    }
    default: return false;
  }
  if (t > maxT) return false;
  normal = pose.getBasis() * n;
  return true;
}

bool ShapeTests::TouchesSphere(const btCollisionShape* shape, const btTransform& pose, const btVector3& center,
                               btScalar radius) {
  btVector3 p = pose.invXform(center);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btVector3 q(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z()));
      return (p - q).length2() <= radius * radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() + radius;
      return p.length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      Capsule c = CapsuleOf(shape);
      btScalar r = c.radius + radius;
      return (p - ClosestOnSegment(c, p)).length2() <= r * r;
    }
    default: return false;
  }
}

}  // namespace engine
