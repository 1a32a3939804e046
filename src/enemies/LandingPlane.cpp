#include "enemies/LandingPlane.h"

ENGINE_REGISTER_COMPONENT(LandingPlane);

void LandingPlane::Reflect(engine::TypeBuilder<LandingPlane>& t) {
  t.field("dropEnd", &LandingPlane::dropEnd);
  t.field("speed", &LandingPlane::speed);
}
