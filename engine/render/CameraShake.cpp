#include "engine/render/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraShake);

void CameraShake::Reflect(TypeBuilder<CameraShake>&) {}

void CameraShake::Shake(float amplitude, float seconds) {
  if (seconds <= 0 || amplitude <= 0) return;
  for (CameraShake* r : FindObjectsOfType<CameraShake>()) {
    if (!r->enabled()) continue;
    r->amplitude_ = std::max(amplitude, r->left_ > 0 ? r->amplitude_ : 0.f);
    r->length_ = r->left_ = seconds;
  }
}

// Untouched since the shake moved it, the camera goes back exactly where it
// was; moved by something else meanwhile, it keeps that move.
void CameraShake::Restore() {
  if (offset_ == Vec3{0, 0, 0}) return;
  const Vec3 now = transform()->localPosition();
  transform()->setLocalPosition(now == shaken_ ? rest_ : now - offset_);
  offset_ = {0, 0, 0};
}

void CameraShake::OnEnable() { offset_ = {0, 0, 0}; }

void CameraShake::OnDisable() {
  Restore();
  left_ = 0;
}

// The offset of the last frame is taken back first, so whatever else moves
// the camera keeps its own position.
void CameraShake::LateUpdate() {
  Restore();
  if (left_ <= 0) return;
  left_ = std::max(0.f, left_ - Time::deltaTime());
  const float a = amplitude_ * (left_ / length_);
  offset_ = {Random::Range(-a, a), Random::Range(-a, a), 0};
  rest_ = transform()->localPosition();
  shaken_ = rest_ + offset_;
  transform()->setLocalPosition(shaken_);
}

}  // namespace engine
