/*
 * Keeps a unit direction and a distance, and derives the camera's local position from the two. The
 * constructor fixes the direction; a zoom step changes just the distance, then calls
 * PositionCamera to apply it.
 */
#include "control/PerspectiveZoomStrategy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

PerspectiveZoomStrategy::PerspectiveZoomStrategy(Camera& camera, Vec3 offset, float startingZoom) {
  // The offset's x becomes the depth, and its signs don't matter: (-3, 4, 9) gives (0, 0.8, -0.6),
  // above and behind the pivot.
  normalizedCameraPostion = math::Normalized(Vec3(0, std::abs(offset.y), -std::abs(offset.x)));
  currentZoomLevel = startingZoom;
  PositionCamera(camera);
}

void PerspectiveZoomStrategy::PositionCamera(Camera& camera) const {
  camera.transform()->setLocalPosition(normalizedCameraPostion * currentZoomLevel);
}

void PerspectiveZoomStrategy::ZoomIn(Camera& camera, float delta, float nearZoomLimit) {
  if (currentZoomLevel <= nearZoomLimit) return;
  currentZoomLevel = std::max(currentZoomLevel - delta, nearZoomLimit);
  PositionCamera(camera);
}

void PerspectiveZoomStrategy::ZoomOut(Camera& camera, float delta, float farZoomLimit) {
  if (currentZoomLevel >= farZoomLimit) return;
  currentZoomLevel = std::min(currentZoomLevel + delta, farZoomLimit);
  PositionCamera(camera);
}
