/*
 * Fetches the Animator before starting the routine that sets its flag after a random wait, so
 * soldiers in a group need not open fire together.
 */
#include "battle/MenuUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MenuUnit);

void MenuUnit::Start() {
  anim = gameObject()->GetComponent<Animator>();
  StartRoutine(StartShooting(), "StartShooting");
}

Routine MenuUnit::StartShooting() {
  co_await WaitSeconds{static_cast<float>(Random::Range(1, 5))};
  if (anim) anim->SetBool("Shoot", true);
  else report_.Warn(*this, "MenuUnit has no Animator; it cannot shoot");
}
