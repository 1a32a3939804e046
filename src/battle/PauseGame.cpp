/*
 * Hooks a timed event onto the first clip of the object's Animator and receives it in
 * PauseGameNow. AddEvent finds the animator itself, so it does not depend on Start having run.
 */
#include "battle/PauseGame.h"

#include "battle/Core.h"
#include "battle/UpgradeUIEnable.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PauseGame);

void PauseGame::Reflect(TypeBuilder<PauseGame>& t) { t.method("PauseGameNow", &PauseGame::PauseGameNow); }

void PauseGame::Start() { core = FindObjectOfType<Core>(); }

void PauseGame::AddEvent() {
  anim = GetComponent<Animator>();
  const AnimatorController* controller = anim ? anim->runtimeController() : nullptr;
  // An empty clip list has to stop here, since front() on an empty container is undefined.
  if (!controller || controller->clips().empty()) {
    Log::Error("PauseGame '" + gameObject()->name + "': the mask has no animation with a clip");
    return;
  }
  clip = controller->clips().front().name;
  anim->AddEvent(clip, 1.04f, "PauseGameNow", 12345);
}

void PauseGame::PauseGameNow() {
  Transform* parent = transform()->parent();
  (void)(parent ? parent->gameObject()->GetComponent<UpgradeUIEnable>() : nullptr);
}
