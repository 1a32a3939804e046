#pragma once
// A receiver of camera shakes on a camera's object: while enabled it moves
// its object's local position by a decaying random offset after each shake
// asked through Shake(); disabled, it leaves the camera still. The settings
// switch it on and off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CameraShake : public Component {
 public:
  // Every enabled receiver shakes by `amplitude` world units, fading out over `seconds`.
  static void Shake(float amplitude, float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool shaking() const { return left_ > 0; }

  static void Reflect(TypeBuilder<CameraShake>& t);

 private:
  void Restore();
  float amplitude_ = 0, length_ = 0, left_ = 0;
  Vec3 offset_{0, 0, 0}, rest_{0, 0, 0}, shaken_{0, 0, 0};
};

}  // namespace engine
