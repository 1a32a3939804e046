/*
 * Steers the plane in fixed steps toward a point 30 above dropPosition and starts the bombing
 * routine once, on reaching it. From then on the routine steers by rewriting dropPosition, which
 * FixedUpdate turns into the next target.
 */
#include "battle/BomberPlane.h"

#include "battle/PlaneSteering.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BomberPlane);

void BomberPlane::Reflect(TypeBuilder<BomberPlane>& t) {
  t.field("dropPosition", &BomberPlane::dropPosition);
  t.field("lastDrop", &BomberPlane::lastDrop);
  t.field("dropEnd", &BomberPlane::dropEnd);
  t.field("bomb", &BomberPlane::bomb);
  t.field("unitCount", &BomberPlane::unitCount);
  t.field("speed", &BomberPlane::speed);
}

void BomberPlane::Start() { droped_ = false; }

// The capture distance grows with the game speed.
void BomberPlane::FixedUpdate() {
  if (!droped_ && steering::Captured(transform()->position(), target, 0.2f * Time::timeScale())) {
    droped_ = true;
    StartRoutine(DropBomb(), "DropBomb");
    return;
  }
  target = dropPosition + Vec3(0, 30, 0);
  const float dt = Time::deltaTime();
  steering::Step(*transform(), target, dt * 10, static_cast<float>(speed), dt, true);
}

// Real-time waits: while the game is paused the bombs keep coming, from where
// the plane stands.
Routine BomberPlane::DropBomb() {
  // With unitCount 3 the bombs fall at 0, 0.5 and 1 s; the first two send the plane on to
  // lastDrop, the third to dropEnd.
  for (int i = 1; i <= unitCount; ++i) {
    if (bomb) Instantiate(bomb.get(), transform()->position(), math::Euler(-90, 0, 0));
    dropPosition = i < unitCount ? lastDrop : dropEnd;
    Destroy(gameObject(), 10);
    co_await WaitRealtime{0.5f};
  }
}
