#pragma once
// A constant in animation data: the argument of a clip event or the default
// of a controller parameter. Read from JSON as an integer, a number with a
// fraction, a string or true/false; absent or null means no value.
#include "engine/core/Reflect.h"

namespace engine {

struct AnimationValue {
  Value value;
};

template <>
struct FieldCodec<AnimationValue> {
  static std::string TypeName() { return "constant"; }
  static void Load(AnimationValue& v, const Json& j, LoadContext& ctx);
  static void Copy(const AnimationValue& s, AnimationValue& d, CloneContext&) { d = s; }
  static void Save(const AnimationValue& v, Json& out);
};

}  // namespace engine
