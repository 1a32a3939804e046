#pragma once
// The achievement record: four parallel arrays filled in the editor. Both
// save files carry it; nothing reads it back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/JsonFwd.h"

// std::vector<bool> hands out proxies, so it gets a codec of its own.
template <>
struct engine::FieldCodec<std::vector<bool>> {
  static std::string TypeName() { return "list of bool"; }
  static void Load(std::vector<bool>& v, const Json& j, LoadContext& ctx);
  static void Copy(const std::vector<bool>& s, std::vector<bool>& d, CloneContext&) { d = s; }
  static void Save(const std::vector<bool>& v, Json& out);
};

struct Achievement {
  std::vector<std::string> keys;
  std::vector<bool> values;
  std::vector<int> counters;
  std::vector<int> goals;

  engine::Json ToJson() const;
  static void Reflect(engine::TypeBuilder<Achievement>& t);
};
