/*
 * Registers each camera in a process-wide list, from which main and allCameras pick the usable
 * ones, and converts between world, viewport and screen space. The conversions and the projection
 * matrix share halfExtents, so picking agrees with what is drawn, including the widening for
 * minimumAspect. Screen size is read from Quality at each call, so results follow a resized
 * window.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/platform/Quality.h"

namespace engine {

namespace {
constexpr float kSensorHalfHeight = 12;  // millimetres
constexpr float kMinFieldOfView = 0.01f, kMaxFieldOfView = 179;
constexpr float kMinNear = 1e-4f;

std::vector<Camera*>& registry() {
  static std::vector<Camera*> r;
  return r;
}

bool Usable(const Camera* c) { return c->isActiveAndEnabled() && !c->gameObject()->isTemplate(); }
}  // namespace

Camera::Camera() {
  registryIndex_ = registry().size();
  registry().push_back(this);
}

Camera::~Camera() {
  // Removes in constant time by moving the last camera into the freed place: deleting index 1 of
  // A, B, C leaves A, C with C's index now 1. List order therefore means nothing, and the lookups
  // below order by sequence().
  auto& r = registry();
  r[registryIndex_] = r.back();
  r[registryIndex_]->registryIndex_ = registryIndex_;
  r.pop_back();
}

// A 50 mm lens gives 2 * atan(12 / 50), about 27 degrees.
float Camera::FocalLengthToFieldOfView(float mm) { return 2 * std::atan(kSensorHalfHeight / mm) * math::kRad2Deg; }
float Camera::FieldOfViewToFocalLength(float deg) {
  return kSensorHalfHeight / std::tan(deg * 0.5f * math::kDeg2Rad);
}
void Camera::Awake() {
  auto report = [&](const char* field, float value, const char* rule) {
    Log::Error("Camera on \"" + gameObject()->name + "\": " + field + " " + FormatNumber(value) + " " + rule);
  };
  // Written as a negated range test so that NaN, which fails every comparison, is reported too.
  if (!orthographic && !(fieldOfView >= kMinFieldOfView && fieldOfView <= kMaxFieldOfView))
    report("fieldOfView", fieldOfView, "must lie between 0 and 180 degrees");
  if (orthographic && !(orthographicSize > 0)) report("orthographicSize", orthographicSize, "must be above 0");
  if (!(nearClipPlane > 0)) report("nearClipPlane", nearClipPlane, "must be above 0");
  if (!(farClipPlane > nearClipPlane)) report("farClipPlane", farClipPlane, "must be beyond nearClipPlane");
}

float Camera::nearPlane() const { return nearClipPlane > kMinNear ? nearClipPlane : kMinNear; }
// Keeps the depth range non-empty: near 0.3 with far 0.1 gives a far plane of 1.6.
float Camera::farPlane() const { return farClipPlane > nearPlane() ? farClipPlane : nearPlane() * 2 + 1; }

float Camera::focalLength() const { return FieldOfViewToFocalLength(fieldOfView); }
void Camera::setFocalLength(float mm) { fieldOfView = FocalLengthToFieldOfView(mm); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : registry())
    if (Usable(c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->gameObject()->sequence() < b->gameObject()->sequence();
  });
  return out;
}

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  for (Camera* c : registry()) {
    if (!Usable(c)) continue;
    auto earlier = [&](Camera* best) { return !best || c->gameObject()->sequence() < best->gameObject()->sequence(); };
    if (c->gameObject()->CompareTag("MainCamera") && earlier(tagged)) tagged = c;
    if (earlier(any)) any = c;
  }
  return tagged ? tagged : any;
}

// At least 1, so that aspect and the screen conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(Quality::screenWidth(), 1); }
int Camera::pixelHeight() const { return std::max(Quality::screenHeight(), 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::viewMatrix() const {
  const Transform* t = transform();
  // Built from position and rotation alone, so a scaled parent does not stretch the view.
  Mat4 world = glm::translate(Mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  Vec2 h = halfExtents();
  if (orthographic) return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearPlane(), farPlane());
  // The angle is taken back from the half height instead of fieldOfView, because halfExtents may
  // have widened it.
  return glm::perspectiveLH_NO(2 * std::atan(h.y), aspect(), nearPlane(), farPlane());
}

Vec2 Camera::halfExtents() const {
  float h = orthographic ? (orthographicSize > 0 ? orthographicSize : 1e-3f)
                         : std::tan(std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView) * 0.5f * math::kDeg2Rad);
  const float a = aspect();
  // With minimumAspect 1.6 on a screen of aspect 0.8, h doubles, and the half width h * 0.8 equals
  // the one that aspect 1.6 would show.
  if (minimumAspect > 0 && a > 0 && a < minimumAspect) h *= minimumAspect / a;
  return {h * a, h};
}

Vec3 Camera::ViewportToLocal(const Vec2& viewport, float distance) const {
  // Maps viewport 0..1 to -1..1, so 0.5 is the middle of the view.
  Vec2 ndc = viewport * 2.f - 1.f;
  Vec2 h = halfExtents();
  if (orthographic) return {ndc.x * h.x, ndc.y * h.y, distance};
  return {ndc.x * h.x * distance, ndc.y * h.y * distance, distance};
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  const Transform* t = transform();
  Quat q = t->rotation();
  Ray ray;
  ray.origin = t->position() + q * ViewportToLocal(viewport, nearPlane());
  // Orthographic rays are parallel and differ only in origin; perspective rays spread from the
  // camera's position.
  ray.direction = orthographic ? q * Vec3(0, 0, 1) : glm::normalize(q * ViewportToLocal(viewport, 1));
  return ray;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  return ViewportPointToRay(screen / Vec2(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Transform* t = transform();
  Vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  Vec2 h = halfExtents();
  // The perspective view grows with distance, so the offset is divided by the half extents at that
  // depth.
  Vec2 ndc = orthographic ? Vec2(local.x / h.x, local.y / h.y) : Vec2(local.x, local.y) / (h * local.z);
  Vec2 viewport = (ndc + 1.f) * 0.5f;
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Transform* t = transform();
  Vec2 viewport = Vec2(screen) / Vec2(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
  return t->position() + t->rotation() * ViewportToLocal(viewport, screen.z);
}

ENGINE_REGISTER_COMPONENT(Camera);

}  // namespace engine
