/*
 * Samples keyframed curves and names the fields through which clips, events and curves are read
 * from data. An animator's step calls Evaluate for the curves it has bound.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

const EnumTable& EnumNames(AnimationClip::Interpolation) {
  // The numbers must follow the order of the enumerators in Interpolation.
  static const EnumTable t{{"linear", 0}, {"constant", 1}};
  return t;
}

float AnimationClip::Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().x) return keys.front().y;
  // These end checks also ensure that the search below finds a key, and one that has a key before
  // it.
  if (time >= keys.back().x) return keys.back().y;
  // First key later than `time`; the one before it is at or before `time`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vec2& k) { return t < k.x; });
  const Vec2& b = *next;
  const Vec2& a = *(next - 1);
  // With keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.5 / 2 = 2.5, or 0 when constant. The
  // time test keeps the division from meeting a zero span.
  if (interpolation == Interpolation::Constant || b.x <= a.x) return a.y;
  return a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
}

void AnimationClip::Event::Reflect(TypeBuilder<Event>& t) {
  t.field("time", &Event::time);
  t.field("method", &Event::method);
  t.field("arg", &Event::arg);
}

void AnimationClip::Curve::Reflect(TypeBuilder<Curve>& t) {
  t.field("path", &Curve::path);
  t.field("component", &Curve::component);
  t.field("field", &Curve::field);
  t.field("channel", &Curve::channel);
  t.field("interpolation", &Curve::interpolation);
  t.field("keys", &Curve::keys);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
  t.field("name", &AnimationClip::name);
  t.field("length", &AnimationClip::length);
  t.field("loop", &AnimationClip::loop);
  t.field("events", &AnimationClip::events);
  t.field("curves", &AnimationClip::curves);
}

}  // namespace engine
