#include "engine/animation/AnimationValue.h"

namespace engine {

void FieldCodec<AnimationValue>::Load(AnimationValue& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) v.value = std::monostate{};
  else if (j.is_boolean()) v.value = j.get<bool>();
  else if (j.is_number_integer()) v.value = j.get<int>();
  else if (j.is_number()) v.value = j.get<float>();
  else if (j.is_string()) v.value = j.get<std::string>();
  else ctx.Fail("expected a number, a string, true or false");
}

Json FieldCodec<AnimationValue>::Save(const AnimationValue& v) {
  if (auto* b = std::get_if<bool>(&v.value)) return *b;
  if (auto* i = std::get_if<int>(&v.value)) return *i;
  if (auto* f = std::get_if<float>(&v.value)) return FloatJson(*f);
  if (auto* s = std::get_if<std::string>(&v.value)) return *s;
  return nullptr;
}

}  // namespace engine
