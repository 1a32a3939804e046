#pragma once
// Zooms a perspective camera by moving it along its offset from the pivot:
// the camera stands at normalizedCameraPostion x currentZoomLevel.
#include "control/IZoomStrategy.h"
#include "engine/core/Math.h"

class PerspectiveZoomStrategy : public IZoomStrategy {
 public:
  engine::Vec3 normalizedCameraPostion{0, 0, 0};
  float currentZoomLevel = 0;

  PerspectiveZoomStrategy(engine::Camera& camera, engine::Vec3 offset, float startingZoom);
  void ZoomIn(engine::Camera& camera, float delta, float nearZoomLimit) override;
  void ZoomOut(engine::Camera& camera, float delta, float farZoomLimit) override;

 private:
  void PositionCamera(engine::Camera& camera) const;
};
