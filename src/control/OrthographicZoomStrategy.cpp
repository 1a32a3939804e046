/*
 * Zooms by changing camera.orthographicSize alone, so the strategy itself holds no state: zooming
 * in lowers the size, zooming out raises it.
 */
#include "control/OrthographicZoomStrategy.h"

#include <algorithm>

#include "engine/render/Camera.h"

OrthographicZoomStrategy::OrthographicZoomStrategy(engine::Camera& camera, float startingZoom) {
  camera.orthographicSize = startingZoom;
}

void OrthographicZoomStrategy::ZoomIn(engine::Camera& camera, float delta, float nearZoomLimit) {
  // The last step is cut short at the limit: size 5.2, delta 0.5 and limit 5 give 5, not 4.7.
  if (camera.orthographicSize != nearZoomLimit)
    camera.orthographicSize = std::max(camera.orthographicSize - delta, nearZoomLimit);
}

void OrthographicZoomStrategy::ZoomOut(engine::Camera& camera, float delta, float farZoomLimit) {
  if (camera.orthographicSize != farZoomLimit)
    camera.orthographicSize = std::min(camera.orthographicSize + delta, farZoomLimit);
}
