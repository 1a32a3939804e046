/*
 * Adds up unscaled frame time to a threshold, then re-enables the button whenever a later frame
 * finds it disabled.
 */
#include "battle/EnableMe.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(EnableMe);

void EnableMe::Reflect(engine::TypeBuilder<EnableMe>& t) { t.field("b", &EnableMe::b); }

void EnableMe::Update() {
  if (timer < i) {
    timer += engine::Time::unscaledDeltaTime();
    return;
  }
  if (b && !b->enabled()) b->setEnabled(true);
}
