#pragma once
// How the camera rig zooms its first camera: by orthographic size or by
// distance along the camera's offset.
namespace engine {
class Camera;
}

class IZoomStrategy {
 public:
  virtual ~IZoomStrategy() = default;
  virtual void ZoomIn(engine::Camera& camera, float delta, float nearZoomLimit) = 0;
  virtual void ZoomOut(engine::Camera& camera, float delta, float farZoomLimit) = 0;
};
