/*
 * Turns a left click on an interactable button into onClick and drops all other clicks.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
