/*
 * Holds the settings as one JSON object in memory, tied to the file it was loaded from. Getters
 * and setters reach it through Values, which loads the file on first use or when the data path has
 * changed; a setter then changes the object and calls Save, which writes it whole. The state has
 * no lock, so callers on several threads must take turns.
 */
#include "engine/platform/Prefs.h"

#include <limits>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct PrefsState {
  bool loaded = false;
  std::string file;
  Json values = Json::object();
};

PrefsState& state() {
  static PrefsState s;
  return s;
}

void Load(PrefsState& s, const std::string& file) {
  // Set before reading, so a missing file counts as loaded with empty settings and is not looked
  // for again at each access.
  s.loaded = true;
  s.file = file;
  s.values = Json::object();
  auto text = Files::ReadAll(file);
  if (!text) return;
  try {
    Json parsed = ParseJson(*text, file);
    // Caught just below, so a well-formed file that holds, say, an array is set aside like one
    // that fails to parse.
    if (!parsed.is_object()) throw LoadError(file + ": settings are not a JSON object");
    s.values = std::move(parsed);
  } catch (const LoadError& e) {
    const std::string aside = file + ".corrupt";
    Log::Error(std::string(e.what()) + "; moved to " + aside + ", starting with empty settings");
    Files::Rename(file, aside);
  }
}

// The settings of the current data folder, loaded when first needed.
Json& Values() {
  PrefsState& s = state();
  std::string file = Files::persistentDataPath() + "/prefs.json";
  if (!s.loaded || file != s.file) Load(s, file);
  return s.values;
}

const Json* Find(const std::string& key) {
  Json& values = Values();
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

}  // namespace

void Prefs::SetInt(const std::string& key, int value) {
  Values()[key] = value;
  Save();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  // Tested first because is_number_integer is true for unsigned values too. The parser stores
  // non-negative integers as unsigned: 3000000000 is above the int maximum of 2147483647 and gives
  // the default instead of wrapping.
  if (value->is_number_unsigned()) {
    auto n = value->get<unsigned long long>();
    return n <= static_cast<unsigned long long>(std::numeric_limits<int>::max()) ? static_cast<int>(n)
                                                                                 : defaultValue;
  }
  if (value->is_number_integer()) {
    auto n = value->get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? static_cast<int>(n)
                                                                                        : defaultValue;
  }
  return defaultValue;
}

void Prefs::SetFloat(const std::string& key, float value) {
  Values()[key] = FloatJson(value);
  Save();
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  const Json* value = Find(key);
  // A whole number written as 3 in the file is an integer and gives the default; 3.0 is accepted.
  return value && value->is_number_float() ? static_cast<float>(value->get<double>()) : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Values()[key] = value;
  Save();
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  const Json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

bool Prefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(const std::string& key) {
  Values().erase(key);
  Save();
}

void Prefs::DeleteAll() {
  Values() = Json::object();
  Save();
}

bool Prefs::Save() {
  // Must come before state().file is read, because it may switch to another data folder's file.
  Json& values = Values();
  return Files::WriteAtomic(state().file, DumpCompact(values));
}

void Prefs::Reload() {
  state().loaded = false;
  Values();
}

}  // namespace engine
