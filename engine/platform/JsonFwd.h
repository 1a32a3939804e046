#pragma once
// The JSON type by name only. Headers that pass JSON values by reference
// include this; only the sources that read or build JSON include Json.h, which
// brings the whole library.
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Key order is kept: saves and scenes are read and diffed by people.
using Json = nlohmann::ordered_json;

// A JSON value owned through a pointer, so that a structure declared where
// Json is incomplete can still hold one. Empty means null.
class HeldJson {
 public:
  HeldJson();
  HeldJson(const HeldJson& other);
  HeldJson(HeldJson&& other) noexcept;
  HeldJson& operator=(const HeldJson& other);
  HeldJson& operator=(HeldJson&& other) noexcept;
  HeldJson& operator=(Json&& value);
  ~HeldJson();

  const Json& get() const;
  bool operator==(const Json& other) const;

 private:
  std::unique_ptr<Json> value_;
};

}  // namespace engine
