/*
 * Turns a screen point into a ray, intersects that ray with a widget's plane and tests the hit
 * against the widget's rectangle. Containment is built on the local-point conversion, which in
 * turn is built on the ray. The local point is written only when the conversion returns true.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToRay(RectTransform* rect, Vec2 screenPoint, const Camera* camera, Ray& ray) {
  Canvas* c = rect ? rect->GetComponentInParent<Canvas>() : nullptr;
  Canvas* root = c ? c->rootCanvas() : nullptr;
  // A null rectangle, or one under no canvas, is handled like an overlay widget.
  if (!root || root->renderMode == RenderMode::ScreenSpaceOverlay) {
    ray = Ray{Vec3(screenPoint, -1e4f), Vec3(0, 0, 1)};
    return true;
  }
  const Camera* cam = camera ? camera : Camera::main();
  if (!cam) return false;
  ray = cam->ScreenPointToRay(screenPoint);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2& local) {
  if (!rect) return false;
  // The matrix read below depends on local positions that the layout writes, so the chain is laid
  // out first.
  rect->LayoutChain();
  Ray ray;
  if (!ScreenPointToRay(rect, screenPoint, camera, ray)) return false;
  Mat4 m = rect->transform()->localToWorldMatrix();
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
  Mat4 inv = glm::inverse(m);
  // w = 1 applies the translation to the origin, w = 0 keeps it out of the direction.
  Vec3 o = Vec3(inv * Vec4(ray.origin, 1));
  Vec3 d = Vec3(inv * Vec4(ray.direction, 0));
  if (std::abs(d.z) < 1e-9f) return false;
  // The rectangle's plane is z = 0 here: o.z = -50 and d.z = 2 give t = 25. A negative t puts the
  // plane behind the ray's start.
  float t = -o.z / d.z;
  if (t < 0) return false;
  local = Vec2(o + d * t);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vec2 screenPoint, const Camera* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine
