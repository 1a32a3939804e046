#pragma once
// Vector math shared by the engine and the game: GLM types with the engine's
// conventions (left-handed, Y up, Z forward, X right, angles in degrees,
// Euler angles applied Z, then X, then Y).
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// An RGBA colour with components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline Vec3 forward() { return {0, 0, 1}; }
inline Vec3 up() { return {0, 1, 0}; }
inline Vec3 right() { return {1, 0, 0}; }

// Rotation from Euler angles in degrees: Z first, then X, then Y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (Z) looks along `forward` with `up` as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
Quat Lerp(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);          // degrees
float Angle(const Vec3& a, const Vec3& b);          // degrees, 0..180
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);      // shortest difference, in (-180, 180]
float LerpAngle(float a, float b, float t);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);              // t clamped
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);   // t clamped
float InverseLerp(float a, float b, float v);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Inline: the game asks for lengths and distances by the thousand a frame.
inline float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vec3& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Distance(const Vec3& a, const Vec3& b) { return Magnitude(a - b); }
inline Vec3 Normalized(const Vec3& v) {  // zero vector stays zero
  float l = Magnitude(v);
  return l > 1e-5f ? v / l : Vec3(0);
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
bool Approximately(float a, float b);

}  // namespace math
}  // namespace engine

namespace engine {
// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
}  // namespace engine
