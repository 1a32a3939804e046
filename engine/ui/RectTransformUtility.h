#pragma once
// Screen points against widget rectangles. For rectangles on overlay
// canvases the camera is not used (pass nullptr); for world-space canvases
// the point becomes a ray through the camera (the main camera when nullptr).
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point of the rectangle's plane under the screen point, in the
  // rectangle's own space (its pivot at the origin). False when the ray
  // misses the plane.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint, const Camera* camera,
                                                 Vec2& local);
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vec2 screenPoint, const Camera* camera = nullptr);
  // The ray that hits widgets under a screen point: straight into the
  // screen for overlay canvases, through the camera for world-space ones.
  static bool ScreenPointToRay(RectTransform* rect, Vec2 screenPoint, const Camera* camera, Ray& ray);
};

}  // namespace engine
