/*
 * Update steers towards a target rebuilt each frame from dropPosition. Coming within 0.2 of it
 * calls Drop once, and Drop moves dropPosition to the end marker, so the same steering then
 * carries the plane away.
 */
#include "battle/TsarPlane.h"

#include "battle/PlaneSteering.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TsarPlane);

void TsarPlane::Reflect(TypeBuilder<TsarPlane>& t) {
  t.field("bomb", &TsarPlane::bomb);
  t.field("speed", &TsarPlane::speed);
}

void TsarPlane::Start() {
  dropPosition = Vec3(0, 12, 7.5f);
  droped_ = false;
  if (GameObject* end = GameObject::FindWithTag("LandingEnd")) dropEnd = end->transform();
}

void TsarPlane::Update() {
  // The target tested here was set in the previous frame.
  if (!droped_ && math::Distance(transform()->position(), target) < 0.2f) {
    droped_ = true;
    Log::Info("Droping");
    Drop();
    return;
  }
  target = Vec3(dropPosition.x, 12, dropPosition.z);
  const float dt = Time::deltaTime();
  steering::Step(*transform(), target, dt, static_cast<float>(speed), dt, true);
}

void TsarPlane::Drop() {
  if (bomb) Instantiate(bomb.get(), transform()->position(), math::Euler(-90, 0, 0));
  if (dropEnd) dropPosition = dropEnd->position();
}
