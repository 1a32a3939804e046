#pragma once
// Base of the widgets the player operates (buttons, toggles, sliders,
// dropdowns, input fields). `interactable` is separate from the component's
// enabled flag: a selectable that is not interactable still receives pointer
// calls but ignores them and shows its disabled tint.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class Transition { None, ColorTint };
const EnumTable& EnumNames(Transition);

class Selectable : public Component {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Tinted by state; the graphic on the same object when left unset.
  Ref<Graphic> targetGraphic;

  // Interactable, enabled and on an active object.
  bool IsInteractable() const;
  bool isPointerInside() const { return hovered_; }
  bool isPointerDown() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  // Gives the target graphic the tint of the current state; the widget
  // module calls it before drawing.
  void ApplyTint();

  static const std::vector<Selectable*>& all();

 protected:
  template <class T>
  static void ReflectSelectable(TypeBuilder<T>& t) {
    t.field("interactable", &Selectable::interactable);
    t.field("transition", &Selectable::transition);
    t.field("colors", &Selectable::colors);
    t.field("targetGraphic", &Selectable::targetGraphic);
  }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
