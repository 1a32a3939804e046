#pragma once
// The three-language text lookup.
#include <string>

class LocalisationSystem {
 public:
  enum class Language { None = 0, English = 1, Chinese = 2, Russia = 3 };
  static inline Language language = Language::Chinese;

  // The text of `key` in the current language; the key itself while the
  // language is None. The tables come with the localisation resource.
  static std::string GetLocalisedValue(const std::string& key);
};
