#pragma once
// A value between minValue and maxValue, set by pressing or dragging along
// it (left to right). The fill rectangle's right anchor and the handle's
// anchors follow the value. Setting the value from code raises
// onValueChanged when it changes.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  Slider() { onValueChanged.SetOwner(this, "onValueChanged"); }

  // Clamped to the range, and rounded with wholeNumbers.
  float value() const;
  void setValue(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void OnPointerDown(const PointerEventData& e) override;
  // A held pointer moved: the widget module calls this while a press that
  // began on the slider lasts.
  void Drag(const PointerEventData& e);
  // Places the fill and the handle for the value.
  void UpdateVisuals();

  static void Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("value", &Slider::value_);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
  }

 private:
  float Clamp(float v) const;
  float value_ = 0;
};

}  // namespace engine
