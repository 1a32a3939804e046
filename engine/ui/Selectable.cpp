/*
 * Keeps a widget's hover and press state and turns it into a tint for its graphic. Pointer calls
 * only set flags; ApplyTint reads them later and picks the colour. Awake enters the widget in a
 * shared list and OnDestroy removes it, so a disabled widget stays listed.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const EnumTable& EnumNames(Transition) {
  static const EnumTable t{{"None", 0}, {"ColorTint", 1}};
  return t;
}

namespace {
// A function-local static exists from its first use, whatever order static objects are initialised
// in.
std::vector<Selectable*>& Live() {
  static std::vector<Selectable*> list;
  return list;
}
}  // namespace

const std::vector<Selectable*>& Selectable::all() { return Live(); }

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Selectable::Awake() {
  RectTransform::Ensure(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Live().push_back(this);
}

// Without this reset, a widget disabled while held would still count as pressed when enabled
// again.
void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->setTint(colors.normalColor);
}

void Selectable::OnDestroy() { std::erase(Live(), this); }

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }
void Selectable::OnPointerDown(const PointerEventData& e) {
  if (e.button == PointerButton::Left) pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEventData& e) {
  if (e.button == PointerButton::Left) pressed_ = false;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  // The order is the priority: disabled beats pressed, and pressed beats hovered.
  Color c = !IsInteractable() ? colors.disabledColor
            : pressed_        ? colors.pressedColor
            : hovered_        ? colors.highlightedColor
                              : colors.normalColor;
  float m = colors.colorMultiplier;
  // Alpha is scaled too. A channel of 0.8 with a multiplier of 1.5 is capped at 1.
  g->setTint({std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m), std::min(1.f, c.a * m)});
}

}  // namespace engine
