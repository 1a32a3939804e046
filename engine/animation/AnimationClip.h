#pragma once
// One clip of an animator controller: its length, whether it loops, the
// events it sends at given times and the curves it drives. Clips are data,
// loaded with their controller and shared by every animator that plays it.
#include <string>
#include <vector>

#include "engine/animation/AnimationValue.h"
#include "engine/core/Math.h"

namespace engine {

class AnimationClip {
 public:
  // Calls `method` by name, with `arg` when given, on the animator's object.
  struct Event {
    float time = 0;
    std::string method;
    AnimationValue arg;
    static void Reflect(TypeBuilder<Event>& t);
  };

  enum class Interpolation { Linear, Constant };

  // A keyframed float curve bound to one number of the animator's object or
  // of a descendant (`path` relative to the animator, "" for itself):
  //   component "Transform": field localPosition, localEulerAngles or localScale, channel 0..2;
  //   component "GameObject": field "active";
  //   any other component type: field "enabled", or a reflected numeric field and its channel.
  struct Curve {
    std::string path;
    std::string component;
    std::string field;
    int channel = 0;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Vec2> keys;  // (time, value), times rising
    // Holds the first value before the first key and the last after the last.
    float Evaluate(float time) const;
    static void Reflect(TypeBuilder<Curve>& t);
  };

  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Event> events;
  std::vector<Curve> curves;

  static void Reflect(TypeBuilder<AnimationClip>& t);
};

const EnumTable& EnumNames(AnimationClip::Interpolation);

}  // namespace engine
