/*
 * Implements the rotation, angle and interpolation helpers. Angles go in and out in degrees and
 * are turned into radians around the GLM calls, except in the vector RotateTowards, whose limit is
 * in radians. The stepping functions build on each other: they measure the gap, return the target
 * once it is within the limit and otherwise move by the limit. Small lengths and rounding errors
 * are caught before they can reach a division or an inverse cosine.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quat Euler(const Vec3& d) {
  // Applied Z, then X, then Y: q = qy * qx * qz.
  Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float a) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
  float r = std::fmod(a, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;  // tiny negative angles round up to 360
  return r;
}

Vec3 ToEuler(const Quat& qin) {
  Quat q = glm::normalize(qin);
  // Rotation matrix of q = Ry * Rx * Rz. Element m[col][row] in GLM.
  Mat4 m = glm::mat4_cast(q);
  // With R = Ry(y) Rx(x) Rz(z): R[1][2] (row 2? see below) = -sin(x).
  // GLM is column-major: m[c][r]. R(row=1, col=2) = -sin(x).
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis and
  // can't be told apart.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
    z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
  } else {
    // Gimbal lock: put all the remaining turn into y.
    z = 0;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& fwdIn, const Vec3& upIn) {
  Vec3 f = Normalized(fwdIn);
  // A forward too short to normalize gives the identity rotation.
  if (SqrMagnitude(f) < 1e-12f) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(upIn, f);
  if (SqrMagnitude(r) < 1e-12f) {
    // Looking straight along up: pick any perpendicular right.
    r = glm::cross(Vec3(1, 0, 0), f);
    // The X axis fails too when forward lies along it, so Z is tried next.
    if (SqrMagnitude(r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1), f);
    r = -r;
    if (SqrMagnitude(r) < 1e-12f) r = Vec3(1, 0, 0);
  }
  r = glm::normalize(r);
  // Crossing forward with right makes up exactly perpendicular to both, even when the given up was
  // tilted.
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // Angles under about 0.16 degrees read as 0, which lets RotateTowards land exactly on its
  // target.
  return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

float Angle(const Vec3& a, const Vec3& b) {
  float den = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
  if (den < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float a = Angle(from, to);
  // The axis only picks the sign: from X to Z about Y the cross product points along -Y, giving
  // -90.
  float s = glm::dot(axis, glm::cross(from, to));
  return s < 0 ? -a : a;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // Negating b when the dot product is negative keeps the blend on the shorter way round.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                             a.z + (bb.z - a.z) * t));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 f = Normalized(from), t = Normalized(to);
  float d = glm::dot(f, t);
  if (d > 1 - 1e-6f) return Quat(1, 0, 0, 0);
  if (d < -1 + 1e-6f) {
    // Opposite vectors leave the axis open, so any perpendicular one serves for the half turn; Y
    // replaces X when f lies along X.
    Vec3 axis = glm::cross(Vec3(1, 0, 0), f);
    if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), f);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::rotation(f, t);
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
  float lc = Magnitude(current), lt = Magnitude(target);
  // A vector with almost no length has no direction to turn, so this becomes a straight move.
  if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitude);
  float angle = Angle(current, target) * kDeg2Rad;
  float mag = MoveTowards(lc, lt, maxMagnitude);
  if (angle < 1e-6f) return Normalized(target) * mag;
  // Turn and length are limited separately: from (1,0,0) to (0,2,0) with limits of 0.785 radians
  // and 0.5, the result is turned 45 degrees and 1.5 long.
  float t = std::min(1.f, maxRadians / angle);
  Quat q = Slerp(Quat(1, 0, 0, 0), FromToRotation(current, target), t);
  return Normalized(q * current) * mag;
}

Vec3 MoveTowards(const Vec3& c, const Vec3& t, float maxDistance) {
  Vec3 d = t - c;
  float len = Magnitude(d);
  // The zero test prevents a division by zero when maxDistance is negative.
  if (len <= maxDistance || len == 0) return t;
  return c + d / len * maxDistance;
}

float MoveTowards(float c, float t, float maxDelta) {
  if (std::abs(t - c) <= maxDelta) return t;
  return c + (t > c ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the repeat gives 340, which becomes -20, the shorter way.
  if (d > 180.f) d -= 360.f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The result isn't wrapped: from 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + d, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Floor makes negative input wrap upwards, so -1 with length 3 gives 2; the clamp catches rounding
// past either end.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // With length 3, t = 5 gives 3 - |5 - 3| = 1, on the way back down.
  return length - std::abs(t - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) by a rational function, so the decay stays stable for large steps.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target; the value then stops there and the velocity
  // becomes 0.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
  float s = SqrMagnitude(n);
  // Dividing by the squared length lets n have any length; a near-zero normal leaves v unchanged.
  return s < 1e-12f ? v : v - n * (glm::dot(v, n) / s);
}
bool Approximately(float a, float b) {
  // The fixed floor of 8e-6 lets values near zero compare equal.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

}  // namespace engine::math
