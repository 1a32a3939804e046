/*
 * Hands the turn to a routine and keeps its handle.
 */
#include "battle/LookAtTarget.h"

#include "battle/TurnRoutine.h"

ENGINE_REGISTER_COMPONENT(LookAtTarget);

void LookAtTarget::Reflect(engine::TypeBuilder<LookAtTarget>& t) {
  t.field("target", &LookAtTarget::target);
  t.field("speed", &LookAtTarget::speed);
  t.method("StartRotating", &LookAtTarget::StartRotating);
}

void LookAtTarget::StartRotating() {
  // Two turns running at once would both write the rotation, so the earlier one is stopped first.
  if (turning_) StopRoutine(turning_);
  turning_ = StartRoutine(TurnTowards(transform(), target, speed), "LookAt");
}
