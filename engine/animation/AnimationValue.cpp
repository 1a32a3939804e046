/*
 * Converts an animation constant between JSON and a variant value, keeping integers and fractions
 * apart because the controller's checks tell them apart.
 */
#include "engine/animation/AnimationValue.h"

#include "engine/platform/Json.h"

namespace engine {

void FieldCodec<AnimationValue>::Load(AnimationValue& v, const Json& j, LoadContext& ctx) {
  // The integer test must precede is_number, which holds for integers too: 2 becomes an int, 2.5 a
  // float.
  if (j.is_null()) v.value = std::monostate{};
  else if (j.is_boolean()) v.value = j.get<bool>();
  else if (j.is_number_integer()) v.value = j.get<int>();
  else if (j.is_number()) v.value = j.get<float>();
  else if (j.is_string()) v.value = j.get<std::string>();
  else ctx.Fail("expected a number, a string, true or false");
}

void FieldCodec<AnimationValue>::Save(const AnimationValue& v, Json& out) {
  // An empty value is written as null, which Load reads back as empty.
  if (auto* b = std::get_if<bool>(&v.value)) out = *b;
  else if (auto* i = std::get_if<int>(&v.value)) out = *i;
  else if (auto* f = std::get_if<float>(&v.value)) out = FloatJson(*f);
  else if (auto* s = std::get_if<std::string>(&v.value)) out = *s;
  else out = nullptr;
}

}  // namespace engine
