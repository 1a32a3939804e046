#pragma once
// The achievement record: four parallel arrays filled in the editor. Both
// save files carry it; nothing reads it back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Json.h"

// std::vector<bool> hands out proxies, so it gets a codec of its own.
template <>
struct engine::FieldCodec<std::vector<bool>> {
  static std::string TypeName() { return "list of bool"; }
  static void Load(std::vector<bool>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    v.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_boolean()) ctx.Fail("[" + std::to_string(i) + "]: expected true or false");
      v.push_back(j[i].get<bool>());
    }
  }
  static void Copy(const std::vector<bool>& s, std::vector<bool>& d, CloneContext&) { d = s; }
  static Json Save(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
};

struct Achievement {
  std::vector<std::string> keys;
  std::vector<bool> values;
  std::vector<int> counters;
  std::vector<int> goals;

  engine::Json ToJson() const;
  static void Reflect(engine::TypeBuilder<Achievement>& t);
};
