/*
 * Passes the button's scene event on to the running Core and does nothing while there is none.
 */
#include "battle/PauseButton.h"

#include "battle/Core.h"

ENGINE_REGISTER_COMPONENT(PauseButton);

void PauseButton::Reflect(engine::TypeBuilder<PauseButton>& t) { t.method("PauseGame", &PauseButton::PauseGame); }

void PauseButton::PauseGame() {
  if (Core::instance) Core::instance->PauseGame();
}
