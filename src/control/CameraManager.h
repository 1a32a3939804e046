#pragma once
// The battle view's camera rig, on the pivot object: child 0 holds the camera
// that zooms, child 1 a second camera placed like it once. The input sources
// raise move, rotate and zoom events during the frame; the rig sums them and
// applies the sums once, in its late per-frame call: moves and turns on the
// pivot (kept inside the bounds), zooms through the strategy chosen by the
// first camera's kind.
#include <memory>

#include "control/InputManager.h"
#include "control/IZoomStrategy.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

class CameraManager : public engine::Component {
 public:
  engine::Vec2 cameraOffset{10, 14};
  float lookAtOffset = 2;
  float inOustSpeed = 5;
  float lateralSpeed = 5;
  float rotateSpeed = 45;
  engine::Vec2 minBounds{0, 0};
  engine::Vec2 maxBounds{0, 0};
  float zoomSpeed = 4;
  float nearZoomLimit = 2;
  float farZoomLimit = 16;
  float startingZoom = 5;

  engine::Ref<engine::Camera> cam1;
  engine::Ref<engine::Camera> cam2;
  // The speeds as the scene gave them; the settings rescale from these.
  float mainInQustSpeed = 0;
  float mainLateralSpeed = 0;
  float mainRotateSpeed = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  IZoomStrategy* zoomStrategyForTests() const { return zoomStrategy.get(); }
  static void Reflect(engine::TypeBuilder<CameraManager>& t);

 private:
  void UpdateFrameMove(engine::Vec3 moveVector);
  void UpdateFrameRotate(float rotateAmount);
  void UpdateFrameZoom(float zoomAmount);
  void LockPositionInBounds();
  void Unsubscribe();

  std::unique_ptr<IZoomStrategy> zoomStrategy;
  engine::Vec3 frameMove{0, 0, 0};
  float frameRotate = 0;
  float frameZoom = 0;
  // The six subscriptions, held while enabled.
  struct Tokens {
    std::uint64_t keyboardMove = 0, keyboardRotate = 0, keyboardZoom = 0;
    std::uint64_t mouseMove = 0, mouseRotate = 0, mouseZoom = 0;
  } tokens_;
  bool subscribed_ = false;
};
