/*
 * Writes the achievement record as JSON and gives lists of true and false their own checked
 * loading and saving.
 */
#include "progression/Achievement.h"

#include "engine/platform/Json.h"

void engine::FieldCodec<std::vector<bool>>::Load(std::vector<bool>& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list");
  v.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    // The message carries the entry's position, so a bad third entry is reported as [2].
    if (!j[i].is_boolean()) ctx.Fail("[" + std::to_string(i) + "]: expected true or false");
    v.push_back(j[i].get<bool>());
  }
}

void engine::FieldCodec<std::vector<bool>>::Save(const std::vector<bool>& v, Json& out) {
  // Set to an array first, so an empty list is saved as [] and not as null.
  out = Json::array();
  for (bool b : v) out.push_back(b);
}

void Achievement::Reflect(engine::TypeBuilder<Achievement>& t) {
  t.field("keys", &Achievement::keys);
  t.field("values", &Achievement::values);
  t.field("counters", &Achievement::counters);
  t.field("goals", &Achievement::goals);
}

engine::Json Achievement::ToJson() const {
  engine::Json j = engine::Json::object();
  j["keys"] = keys;
  engine::FieldCodec<std::vector<bool>>::Save(values, j["values"]);
  j["counters"] = counters;
  j["goals"] = goals;
  return j;
}
