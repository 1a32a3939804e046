/*
 * Passes the fire flag to the child's animator each frame and turns that clip's event into the
 * parent cannon's Fire routine.
 */
#include "forces/CanonTrigger.h"

#include "engine/animation/Animator.h"
#include "forces/CanonController.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanonTrigger);

void CanonTrigger::Reflect(TypeBuilder<CanonTrigger>& t) {
  t.field("fire", &CanonTrigger::fire);
  t.method("CanonFire", &CanonTrigger::CanonFire);
}

void CanonTrigger::Start() {
  anim = GetComponent<Animator>();
  if (anim) anim->speed = 0.7f;
  if (Transform* p = transform()->parent()) canon = p->gameObject()->GetComponent<CanonController>();
}

void CanonTrigger::Update() {
  if (!anim) return;
  anim->SetBool("Fire", fire);
  if (canonI2 && anim->speed < 1) anim->speed = 1;
}

void CanonTrigger::CanonFire() {
  // Lowered first, so the next Update turns "Fire" off unless the controller has raised the flag
  // again.
  fire = false;
  if (canon) StartRoutine(canon->Fire(), "Fire");
}
