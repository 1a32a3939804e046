#pragma once
// A view of the scene: perspective (vertical field of view) or orthographic
// (half the view height in world units), looking along the object's +Z with
// its +Y up. Every camera fills the screen; cameras draw by ascending depth,
// the first clearing to its colour, later ones only the depth.
// Screen points are pixels from the bottom-left corner of the screen whose
// size Quality gives; their z is the distance along the camera's forward axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60;  // vertical, degrees
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;
  // A screen narrower than this aspect (width / height) widens the view up
  // and down so that it still shows this aspect's width; 0 keeps the
  // vertical field of view (or size) on every screen.
  float minimumAspect = 0;

  // Focal length in millimetres for a 24 mm sensor height; setting it sets the field of view.
  float focalLength() const;
  void setFocalLength(float millimetres);
  static float FocalLengthToFieldOfView(float millimetres);
  static float FieldOfViewToFocalLength(float degrees);

  // The first enabled camera on an active object tagged "MainCamera", else
  // the first enabled camera on an active object; nullptr when none.
  static Camera* main();
  // Enabled cameras on active objects by ascending depth (scene order among equals).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ScreenPointToRay(const Vec3& screen) const { return ScreenPointToRay(Vec2(screen)); }
  // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
  Ray ViewportPointToRay(const Vec2& viewport) const;
  Ray ViewportPointToRay(const Vec3& viewport) const { return ViewportPointToRay(Vec2(viewport)); }
  // (x, y) in pixels, z the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The point at distance z in front of the camera under screen point (x, y).
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  Camera();
  ~Camera() override;
  // Reports view settings that cannot draw; the maths then uses the nearest usable ones.
  void Awake() override;

  static void Reflect(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic);
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("clearColor", &Camera::clearColor);
    t.field("depth", &Camera::depth);
    t.field("minimumAspect", &Camera::minimumAspect);
  }

 private:
  // Half extents of the view at distance 1 (perspective) or of the view box (orthographic).
  Vec2 halfExtents() const;
  Vec3 ViewportToLocal(const Vec2& viewport, float distance) const;
  float nearPlane() const;
  float farPlane() const;
  size_t registryIndex_ = 0;
};

}  // namespace engine
