#pragma once
// A clickable widget: a click (press and release on it) with the left
// button or a finger raises onClick, unless the button is not interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  Button() { onClick.SetOwner(this, "onClick"); }
  void OnPointerClick(const PointerEventData& e) override;

  static void Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.field("onClick", &Button::onClick);
  }
};

}  // namespace engine
