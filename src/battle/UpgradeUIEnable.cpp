/*
 * Start ties EnableMe to the card's first animation clip, so playback decides when the card can be
 * read and clicked. EnableMe starts one fade routine for each text and enables the button without
 * waiting for the fades.
 */
#include "battle/UpgradeUIEnable.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UpgradeUIEnable);

void UpgradeUIEnable::Reflect(TypeBuilder<UpgradeUIEnable>& t) {
  t.field("button", &UpgradeUIEnable::button);
  t.field("mask", &UpgradeUIEnable::mask);
  t.field("lastOne", &UpgradeUIEnable::lastOne);
  t.method("EnableMe", &UpgradeUIEnable::EnableMe);
}

void UpgradeUIEnable::Start() {
  anim = GetComponent<Animator>();
  const AnimatorController* controller = anim ? anim->runtimeController() : nullptr;
  if (!controller || controller->clips().empty()) {
    Log::Error("UpgradeUIEnable '" + gameObject()->name + "': the card has no slot animation with a clip; it is never revealed");
    return;
  }
  animEvent.time = 0.42f;
  animEvent.method = "EnableMe";
  animEvent.arg.value = 12345;
  clip = controller->clips().front().name;
  anim->AddEvent(clip, animEvent.time, animEvent.method, animEvent.arg.value);
}

void UpgradeUIEnable::EnableMe() {
  if (mask) mask->SetActive(true);
  for (auto& text : textsToEnable) {
    if (!text) continue;
    text->setEnabled(true);
    StartRoutine(FadeTextToFullAlpha(1, text), "FadeTextToFullAlpha");
  }
  if (button) button->setEnabled(true);
}

Routine UpgradeUIEnable::FadeTextToFullAlpha(float t, Ref<Text> i) {
  if (!i) co_return;
  i->color.a = 0;
  // The text is tested again after each wait, since it can be destroyed in the middle of a fade.
  while (i && i->color.a < 1) {
    // The cap makes alpha end at exactly 1; with t = 1 and 0.02 s frames that takes about 50
    // frames.
    i->color.a = std::min(1.f, i->color.a + Time::deltaTime() / t);
    co_await NextFrame{};
  }
}
