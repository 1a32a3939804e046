/*
 * Collects move, rotate and zoom events and turns them into one rig update per frame. Awake places
 * the cameras and picks the zoom strategy, and OnEnable subscribes to both input sources. Their
 * events add time-weighted amounts to frameMove, frameRotate and frameZoom, which LateUpdate
 * spends and clears.
 */
#include "control/CameraManager.h"

#include <cmath>

#include "control/KeyboardInputManager.h"
#include "control/MouseInputManager.h"
#include "control/OrthographicZoomStrategy.h"
#include "control/PerspectiveZoomStrategy.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CameraManager);

void CameraManager::Reflect(TypeBuilder<CameraManager>& t) {
  t.field("cameraOffset", &CameraManager::cameraOffset);
  t.field("lookAtOffset", &CameraManager::lookAtOffset);
  t.field("inOustSpeed", &CameraManager::inOustSpeed);
  t.field("lateralSpeed", &CameraManager::lateralSpeed);
  t.field("rotateSpeed", &CameraManager::rotateSpeed);
  t.field("minBounds", &CameraManager::minBounds);
  t.field("maxBounds", &CameraManager::maxBounds);
  t.field("zoomSpeed", &CameraManager::zoomSpeed);
  t.field("nearZoomLimit", &CameraManager::nearZoomLimit);
  t.field("farZoomLimit", &CameraManager::farZoomLimit);
  t.field("startingZoom", &CameraManager::startingZoom);
}

namespace {
// The child count is tested before the index is used, so a pivot with one child gives null for
// index 1.
Camera* CameraOnChild(Transform* pivot, int index) {
  return pivot->childCount() > index ? pivot->GetChild(index)->gameObject()->GetComponent<Camera>() : nullptr;
}
}  // namespace

void CameraManager::Awake() {
  cam1 = CameraOnChild(transform(), 0);
  cam2 = CameraOnChild(transform(), 1);
  if (!cam1) {
    Log::Warning(gameObject()->name + ": CameraManager finds no camera on child 0; the rig does not zoom");
  } else {
    Transform* c1 = cam1->transform();
    // The offset's y is the height and its x the distance behind the pivot. The absolute values
    // keep the camera above and behind whatever the signs: the default (10, 14) gives the local
    // position (0, 14, -10).
    c1->setLocalPosition(Vec3(0, std::abs(cameraOffset.y), -std::abs(cameraOffset.x)));
    if (cam1->orthographic)
      zoomStrategy = std::make_unique<OrthographicZoomStrategy>(*cam1, startingZoom);
    else
      zoomStrategy = std::make_unique<PerspectiveZoomStrategy>(*cam1, Vec3(cameraOffset.x, cameraOffset.y, 0),
                                                               startingZoom);
    const Vec3 lookAt = transform()->position() + Vec3(0, 1, 0) * lookAtOffset;
    // LookAt depends on where the camera stands, so it comes after the placing.
    c1->LookAt(lookAt);
    if (cam2) {
      cam2->transform()->setLocalPosition(c1->localPosition());
      cam2->transform()->LookAt(lookAt);
    } else {
      Log::Warning(gameObject()->name + ": CameraManager finds no camera on child 1");
    }
  }
  mainInQustSpeed = inOustSpeed;
  mainLateralSpeed = lateralSpeed;
  mainRotateSpeed = rotateSpeed;
}

void CameraManager::OnEnable() {
  // A second subscription would overwrite the tokens, leaving the first handlers impossible to
  // remove and each input counted twice.
  if (subscribed_) return;
  subscribed_ = true;
  tokens_.keyboardMove = KeyboardInputManager::OnMoveInput().Subscribe([this](Vec3 v) { UpdateFrameMove(v); });
  tokens_.keyboardRotate = KeyboardInputManager::OnRotateInput().Subscribe([this](float a) { UpdateFrameRotate(a); });
  tokens_.keyboardZoom = KeyboardInputManager::OnZoomInput().Subscribe([this](float a) { UpdateFrameZoom(a); });
  tokens_.mouseMove = MouseInputManager::OnMoveInput().Subscribe([this](Vec3 v) { UpdateFrameMove(v); });
  tokens_.mouseRotate = MouseInputManager::OnRotateInput().Subscribe([this](float a) { UpdateFrameRotate(a); });
  tokens_.mouseZoom = MouseInputManager::OnZoomInput().Subscribe([this](float a) { UpdateFrameZoom(a); });
}

void CameraManager::OnDisable() { Unsubscribe(); }

void CameraManager::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  KeyboardInputManager::OnMoveInput().Unsubscribe(tokens_.keyboardMove);
  KeyboardInputManager::OnRotateInput().Unsubscribe(tokens_.keyboardRotate);
  KeyboardInputManager::OnZoomInput().Unsubscribe(tokens_.keyboardZoom);
  MouseInputManager::OnMoveInput().Unsubscribe(tokens_.mouseMove);
  MouseInputManager::OnRotateInput().Unsubscribe(tokens_.mouseRotate);
  MouseInputManager::OnZoomInput().Unsubscribe(tokens_.mouseZoom);
}

// Moves and turns are weighted by unscaled time, so the game's time scale does not change their
// speed; zoom uses scaled time and adds nothing at scale 0.
void CameraManager::UpdateFrameMove(Vec3 moveVector) { frameMove += moveVector * Time::unscaledDeltaTime(); }
void CameraManager::UpdateFrameRotate(float rotateAmount) { frameRotate += rotateAmount * Time::unscaledDeltaTime(); }
void CameraManager::UpdateFrameZoom(float zoomAmount) { frameZoom += zoomAmount * Time::deltaTime(); }

void CameraManager::LateUpdate() {
  // Sums closer to zero than about 0.00001 count as zero and carry over.
  if (math::SqrMagnitude(frameMove) >= 1e-10f) {
    // Sideways and forward input have separate speeds. TransformDirection then turns the vector
    // into the pivot's own axes, so forward follows the rig's heading.
    const Vec3 local(frameMove.x * lateralSpeed, frameMove.y, frameMove.z * inOustSpeed);
    transform()->setPosition(transform()->position() + transform()->TransformDirection(local) * 0.003f);
    LockPositionInBounds();
    frameMove = Vec3(0);
  }
  if (frameRotate != 0) {
    transform()->Rotate(Vec3(0, 1, 0), frameRotate * 0.003f * rotateSpeed, Space::Self);
    frameRotate = 0;
  }
  if (zoomStrategy && cam1) {
    // The sign picks the direction and the strategy receives a positive amount: a sum of -2 with
    // zoomSpeed 4 zooms in by 0.024.
    if (frameZoom < 0) {
      zoomStrategy->ZoomIn(*cam1, std::abs(frameZoom) * 0.003f * zoomSpeed, nearZoomLimit);
      frameZoom = 0;
    } else if (frameZoom > 0) {
      zoomStrategy->ZoomOut(*cam1, frameZoom * 0.003f * zoomSpeed, farZoomLimit);
      frameZoom = 0;
    }
  } else {
    // Without a camera the sum is dropped, so it cannot pile up.
    frameZoom = 0;
  }
}

void CameraManager::LockPositionInBounds() {
  Vec3 p = transform()->position();
  // The bounds are Vec2, so their y limits world z, while height stays free. The defaults, both
  // zero, hold the pivot at x = 0 and z = 0.
  p.x = math::Clamp(p.x, minBounds.x, maxBounds.x);
  p.z = math::Clamp(p.z, minBounds.y, maxBounds.y);
  transform()->setPosition(p);
}
