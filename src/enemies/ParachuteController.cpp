/*
 * Hides the parachute object on an event that the animation clips call by the name registered in
 * Reflect.
 */
#include "enemies/ParachuteController.h"

#include "engine/animation/Animator.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ParachuteController);

void ParachuteController::Reflect(TypeBuilder<ParachuteController>& t) {
  t.method("DisableParachute", &ParachuteController::DisableParachute);
}

void ParachuteController::Start() { anim = GetComponent<Animator>(); }

void ParachuteController::DisableParachute() {
  if (!gameObject()->activeSelf()) return;
  if (!anim) anim = GetComponent<Animator>();
  // Without an animator the parachute is hidden as well.
  if (!anim || anim->currentStateName(0) != "parachute_rig|opening") gameObject()->SetActive(false);
}
