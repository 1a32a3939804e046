#pragma once

#include <string>

namespace engine {

// Stored settings: ints, floats and strings by key, kept in
// persistentDataPath()/prefs.json and written whole at every change. A key
// holds one type; reading it as another type gives the default. The file is
// read on first use and again whenever the data folder changes.
class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  static bool Save();
  // Reads the file again, dropping what is held in memory.
  static void Reload();
};

}  // namespace engine
