/*
 * Reads typed values out of a JSON object without throwing on a wrong type. A missing key leaves
 * the caller's value as it was, so defaults must be set beforehand; a wrong type does the same for
 * single values and adds the key's path to `wrong`.
 */
#include "progression/SaveJson.h"

#include <cstdint>
#include <limits>

#include "engine/platform/Json.h"

namespace savejson {

using engine::Json;

static const Json* Find(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Where "a[2]" and key "b" give "a[2].b"; at the top level the key stands alone.
static std::string PathOf(const std::string& where, const char* key) {
  return where.empty() ? std::string(key) : where + "." + key;
}

// Unsigned values are tested first, since a huge one could turn negative as int64_t. 2147483647
// passes, 2147483648 does not, and 3.0 fails as a floating-point number.
static bool IsInt32(const Json& j) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (!j.is_number_integer()) return false;
  int64_t v = j.get<int64_t>();
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

void Read(const Json& obj, const char* key, std::string& out, const std::string& where, Problems& wrong) {
  const Json* j = Find(obj, key);
  if (!j) return;
  if (j->is_string()) out = j->get<std::string>();
  else wrong.push_back(PathOf(where, key));
}

void Read(const Json& obj, const char* key, bool& out, const std::string& where, Problems& wrong) {
  const Json* j = Find(obj, key);
  if (!j) return;
  if (j->is_boolean()) out = j->get<bool>();
  else wrong.push_back(PathOf(where, key));
}

void Read(const Json& obj, const char* key, int& out, const std::string& where, Problems& wrong) {
  const Json* j = Find(obj, key);
  if (!j) return;
  if (IsInt32(*j)) out = static_cast<int>(j->get<int64_t>());
  else wrong.push_back(PathOf(where, key));
}

void Read(const Json& obj, const char* key, float& out, const std::string& where, Problems& wrong) {
  const Json* j = Find(obj, key);
  if (!j) return;
  if (!j->is_number()) {
    wrong.push_back(PathOf(where, key));
    return;
  }
  const double d = j->get<double>();
  const double top = std::numeric_limits<float>::max();
  // Converting a double beyond float's range is undefined, so 1e39 becomes infinity explicitly.
  out = d > top ? std::numeric_limits<float>::infinity()
                : d < -top ? -std::numeric_limits<float>::infinity() : static_cast<float>(d);
}

void Read(const Json& obj, const char* key, std::vector<int>& out, const std::string& where, Problems& wrong) {
  const Json* a = Array(obj, key, where, wrong);
  if (!a) return;
  // Cleared only once an array is found. Bad elements are dropped and later ones move up: [1, "x",
  // 3] gives {1, 3} and reports index 1.
  out.clear();
  for (size_t i = 0; i < a->size(); ++i) {
    if (IsInt32((*a)[i])) out.push_back(static_cast<int>((*a)[i].get<int64_t>()));
    else wrong.push_back(PathOf(where, key) + "[" + std::to_string(i) + "]");
  }
}

const Json* Array(const Json& obj, const char* key, const std::string& where, Problems& wrong) {
  const Json* j = Find(obj, key);
  if (!j) return nullptr;
  if (j->is_array()) return j;
  wrong.push_back(PathOf(where, key));
  return nullptr;
}

}  // namespace savejson
