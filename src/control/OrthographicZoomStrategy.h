#pragma once
// Zooms an orthographic camera by its size, kept between the limits.
#include "control/IZoomStrategy.h"

class OrthographicZoomStrategy : public IZoomStrategy {
 public:
  OrthographicZoomStrategy(engine::Camera& camera, float startingZoom);
  void ZoomIn(engine::Camera& camera, float delta, float nearZoomLimit) override;
  void ZoomOut(engine::Camera& camera, float delta, float farZoomLimit) override;
};
