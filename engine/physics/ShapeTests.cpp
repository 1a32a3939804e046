/*
 * Answers contact questions for boxes, spheres and capsules in closed form. Most tests carry the
 * point, ray or segment into one shape's local space, where a box is centred on its axes and a
 * capsule lies along one of them, then compare squared distances with squared radii, so a bare
 * touch counts as contact. Overlap orders its pair by shape type and hands it to the sphere,
 * segment or separating-axis test. Nothing is kept between calls, and poses must be rotation plus
 * translation, since inverses are taken by transposing.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A capsule as a segment along one local axis with a radius.
struct Capsule {
  int axis;
  // half reaches to the centre of an end cap, so the capsule extends half + radius each way along
  // its axis.
  btScalar half, radius;
};

// The cast is unchecked: callers must have established that the shape is a capsule.
Capsule CapsuleOf(const btCollisionShape* shape) {
  auto* c = static_cast<const btCapsuleShape*>(shape);
  return {c->getUpAxis(), c->getHalfHeight(), c->getRadius()};
}

// p must be in the capsule's local space. With half 2 along y, the point (3, 5, 0) gives (0, 2,
// 0), the centre of the upper cap.
btVector3 ClosestOnSegment(const Capsule& c, const btVector3& p) {
  btVector3 q(0, 0, 0);
  q[c.axis] = btClamped(p[c.axis], -c.half, c.half);
  return q;
}

// Solves |oc + d t| = r for the nearer root only, and needs d of unit length because the
// quadratic's leading term is taken as 1. From (-5, 0, 0) along +x at a unit sphere on the origin,
// b = -5, cc = 24 and disc = 1, so t = 5 - 1 = 4. A start inside the sphere makes that root
// negative and counts as a miss.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
  btVector3 oc = o - c;
  btScalar b = oc.dot(d);
  btScalar cc = oc.length2() - r * r;
  btScalar disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

// A capsule's segment in world space.
struct Segment {
  btVector3 a, b;
  btScalar radius;
};

Segment SegmentOf(const btCollisionShape* shape, const btTransform& pose) {
  Capsule c = CapsuleOf(shape);
  // A basis column is the world direction of that local axis, of unit length in a pure rotation,
  // so the scaled column runs from the middle to one end.
  btVector3 axis = pose.getBasis().getColumn(c.axis) * c.half;
  return {pose.getOrigin() - axis, pose.getOrigin() + axis, c.radius};
}

// Squared distance between two segments (closest points by clamped
// parameters, as in Ericson's Real-Time Collision Detection, 5.1.9).
btScalar SegmentSegment2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btScalar eps = btScalar(1e-12);
  btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  // Segments of no length are points and must be sorted out first, as the general case divides by
  // both a and e.
  if (a <= eps && e <= eps) return r.length2();
  if (a <= eps) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    btScalar c = d1.dot(r);
    if (e <= eps) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      btScalar b = d1.dot(d2), denom = a * e - b * b;
      // For parallel segments denom vanishes and any s will do as a start, so 0 is taken and t is
      // found from it.
      s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      // Clamping t moves the closest point on the second segment, so s has to be worked out again.
      // For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t comes out as -0.5 and is set to 0; s is then
      // 6/4, clamped to 1, and the squared distance from (2,0,0) to (3,1,0) is 2.
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Squared distance from a segment to a box centred at the origin with half
// extents h: the distance along the segment is piecewise quadratic between the
// points where a coordinate crosses a face plane, so the least of it is at a
// crossing, an end, or the vertex of one of the pieces.
btScalar SegmentBox2(const btVector3& p, const btVector3& q, const btVector3& h) {
  const btVector3 d = q - p;
  auto at = [&](btScalar t) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
      // Only the part beyond a face counts, so a point inside the box or on it is at distance 0.
      btScalar out = std::abs(p[i] + d[i] * t) - h[i];
      if (out > 0) sum += out * out;
    }
    return sum;
  };
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i)
    if (std::abs(d[i]) > btScalar(1e-12))
      for (btScalar face : {-h[i], h[i]}) {
        // An axis the segment hardly moves along is skipped above, which keeps this division
        // sound. Each axis adds at most two crossings, so with both ends the eight places suffice.
        btScalar t = (face - p[i]) / d[i];
        if (t > 0 && t < 1) cuts[n++] = t;
      }
  for (int k = 1; k < n; ++k)  // at most eight: by insertion
    for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  btScalar best = at(0);
  for (int k = 0; k + 1 < n; ++k) {
    best = std::min(best, at(cuts[k + 1]));
    // No face plane is crossed within a piece, so its midpoint tells which axes lie outside, and
    // on which side, for the whole piece.
    const btScalar mid = (cuts[k] + cuts[k + 1]) / 2;
    btScalar num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      btScalar x = p[i] + d[i] * mid;
      if (std::abs(x) <= h[i]) continue;
      btScalar face = x > 0 ? h[i] : -h[i];
      num += d[i] * (face - p[i]);
      den += d[i] * d[i];
    }
    // num / den is where the piece's quadratic has its vertex. For half extents of 1 and the
    // segment (0,3,0)-(3,0,0), the piece from 1/3 to 2/3 has x and y outside: num = 3 + 6, den =
    // 18, so t = 0.5 and the squared distance is 0.25 + 0.25 = 0.5, against 1 at both its ends.
    if (den > 0) best = std::min(best, at(btClamped(num / den, cuts[k], cuts[k + 1])));
  }
  return best;
}

// Separating axes of two boxes (the face normals of each and their nine
// cross products); a small slack keeps near-parallel edges from splitting
// boxes that touch.
bool BoxBox(const btVector3& ha, const btTransform& a, const btVector3& hb, const btTransform& b) {
  // R turns b's axes into a's space, and t is b's centre there, so a's face normals are simply the
  // coordinate axes.
  const btMatrix3x3 R = a.getBasis().transpose() * b.getBasis();
  const btVector3 t = a.invXform(b.getOrigin());
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(R[i][j]) + btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) > ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    btScalar ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The axis is a's edge i crossed with b's edge j. It is perpendicular to both edges, so only
      // the other two extents of each box add to the reach.
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      btScalar rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

// An overlap's depth shaved a little, so that rounding never makes a pair
// look deeper than it is.
btScalar Shaved(btScalar depth) { return std::max(btScalar(0), depth * btScalar(0.999) - btScalar(1e-4)); }

// Bullet keeps a box's extents less its collision margin; the margin is added back to get the true
// faces.
btVector3 HalfExtents(const btCollisionShape* box) {
  return static_cast<const btBoxShape*>(box)->getHalfExtentsWithMargin();
}

}  // namespace

bool ShapeTests::Overlap(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b,
                         const btTransform& poseB, btScalar* depth, btScalar* gap) {
  // Spheres first, then capsules, then boxes.
  auto rank = [](const btCollisionShape* s) {
    int type = s->getShapeType();
    // Whatever is neither sphere nor capsule ranks as a box and is cast to one later, so both
    // shapes must be primitives.
    return type == SPHERE_SHAPE_PROXYTYPE ? 0 : type == CAPSULE_SHAPE_PROXYTYPE ? 1 : 2;
  };
  // Cleared up front, so the output that does not fit the result, such as gap for an overlapping
  // pair, reads 0.
  if (depth) *depth = 0;
  if (gap) *gap = 0;
  // Depth and gap are the same from either side, so swapping needs no correction, and it happens
  // at most once.
  if (rank(a) > rank(b)) return Overlap(b, poseB, a, poseA, depth, gap);
  if (rank(a) == 0 && rank(b) <= 1 && (depth || gap)) {
    // The same test as TouchesSphere, keeping the distance.
    const btVector3 p = poseB.invXform(poseA.getOrigin());
    btScalar r = static_cast<const btSphereShape*>(a)->getRadius();
    btVector3 q(0, 0, 0);
    if (rank(b) == 0) {
      r += static_cast<const btSphereShape*>(b)->getRadius();
    } else {
      const Capsule c = CapsuleOf(b);
      r += c.radius;
      q = ClosestOnSegment(c, p);
    }
    const btScalar d2 = (p - q).length2();
    if (d2 > r * r) {
      if (gap) *gap = Shaved(std::sqrt(d2) - r);
      return false;
    }
    if (depth) *depth = Shaved(r - std::sqrt(d2));
    return true;
  }
  if (rank(a) == 0 && (depth || gap)) {
    // A sphere and a box: the same test as TouchesSphere, keeping the
    // distance from the centre to the box (0 inside it).
    const btVector3 p = poseB.invXform(poseA.getOrigin());
    const btVector3 h = HalfExtents(b);
    const btVector3 q(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z()));
    const btScalar r = static_cast<const btSphereShape*>(a)->getRadius();
    const btScalar d2 = (p - q).length2();
    // Written as a negation so that a NaN distance counts as apart, as it does in TouchesSphere.
    if (!(d2 <= r * r)) {
      if (gap) *gap = Shaved(std::sqrt(d2) - r);
      return false;
    }
    if (depth) *depth = Shaved(r - std::sqrt(d2));
    return true;
  }
  if (rank(a) == 0)
    return TouchesSphere(b, poseB, poseA.getOrigin(), static_cast<const btSphereShape*>(a)->getRadius());
  if (rank(a) == 1) {
    Segment s = SegmentOf(a, poseA);
    if (rank(b) == 1) {
      Segment o = SegmentOf(b, poseB);
      btScalar r = s.radius + o.radius;
      const btScalar d2 = SegmentSegment2(s.a, s.b, o.a, o.b);
      if (!(d2 <= r * r)) {
        if (gap) *gap = Shaved(std::sqrt(d2) - r);
        return false;
      }
      if (depth) *depth = Shaved(r - std::sqrt(d2));
      return true;
    }
    // Both ends go into the box's space; rigid poses keep lengths, so the world-space radius still
    // applies.
    const btScalar d2 = SegmentBox2(poseB.invXform(s.a), poseB.invXform(s.b), HalfExtents(b));
    if (!(d2 <= s.radius * s.radius)) {
      if (gap) *gap = Shaved(std::sqrt(d2) - s.radius);
      return false;
    }
    if (depth) *depth = Shaved(s.radius - std::sqrt(d2));
    return true;
  }
  return BoxBox(HalfExtents(a), poseA, HalfExtents(b), poseB);
}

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
  // Rotation keeps dir at unit length, so t found in local space is also the world distance.
  btVector3 d = pose.getBasis().transpose() * dir;
  btVector3 n(0, 0, 0);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces either misses the box or is not limited by them, and
        // dividing by d[i] would blow up.
        if (std::abs(d[i]) < btScalar(1e-9)) {
          if (std::abs(o[i]) > h[i]) return false;
          continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        btScalar near = std::min(t1, t2), far = std::max(t1, t2);
        // The last face plane entered is the one hit, so its normal is kept. From (-3, 0.5, 0)
        // along +x at half extents of 1, enter = 2, leave = 4 and the normal is (-1, 0, 0).
        if (near > enter) {
          enter = near;
          n = btVector3(0, 0, 0);
          n[i] = d[i] > 0 ? -1 : 1;
        }
        leave = std::min(leave, far);
      }
      // A negative enter means the ray starts inside the box or has it behind; both are misses.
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
      // Dropping the part along the axis leaves a ray against a circle, which is the wall of an
      // endless cylinder.
      btVector3 oPerp = o - axis * o[c.axis], dPerp = d - axis * d[c.axis];
      btScalar A = dPerp.length2(), B = 2 * oPerp.dot(dPerp), C = oPerp.length2() - c.radius * c.radius;
      if (A > btScalar(1e-12)) {
        btScalar disc = B * B - 4 * A * C;
        if (disc >= 0) {
          btScalar tc = (-B - std::sqrt(disc)) / (2 * A);
          btVector3 p = o + d * tc;
          // A hit past the straight part is left to the caps. With radius 1 and half 2 along y, a
          // ray from (-5, 2.5, 0) along +x meets the endless wall at 4, but y = 2.5 is beyond 2;
          // the upper cap gives about 4.13.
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
  // On a false return t may already have been overwritten, while normal is untouched.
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
