#include "progression/Achievement.h"

void Achievement::Reflect(engine::TypeBuilder<Achievement>& t) {
  t.field("keys", &Achievement::keys);
  t.field("values", &Achievement::values);
  t.field("counters", &Achievement::counters);
  t.field("goals", &Achievement::goals);
}

engine::Json Achievement::ToJson() const {
  engine::Json j = engine::Json::object();
  j["keys"] = keys;
  j["values"] = engine::FieldCodec<std::vector<bool>>::Save(values);
  j["counters"] = counters;
  j["goals"] = goals;
  return j;
}
