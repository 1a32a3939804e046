/*
 * Maps a pointer position along a track to a value and moves the fill and handle anchors to match.
 * A press or drag becomes a fraction of the track's width, then a value, which setValue clamps,
 * stores, shows and reports.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

float Slider::Clamp(float v) const {
  // Sorting the ends lets a reversed range, such as 10 to 0, clamp as well.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Clamped on reading too, because the limits are public and can change after value_ was stored.
float Slider::value() const { return Clamp(value_); }

void Slider::setValue(float v) {
  float before = value();
  value_ = Clamp(v);
  UpdateVisuals();
  // The anchors are already updated when listeners run. Setting the same effective value again
  // raises nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return math::InverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float n) { setValue(math::Lerp(minValue, maxValue, n)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = n;
  }
  if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  Drag(e);
}

void Slider::Drag(const PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  // The track is the parent of the handle (or of the fill), else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect.get()) track = f->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, nullptr, local)) return;
  Rect r = track->rect();
  if (r.width <= 0) return;
  // r.x is the left edge relative to the pivot: with a width of 200 and a centred pivot it is
  // -100, so local.x = 50 gives 0.75.
  setNormalizedValue((local.x - r.x) / r.width);
}

}  // namespace engine
