#pragma once
// A text key. Made from a plain string it holds the key only; `value()` is
// the text in the current language.
#include <string>

#include "engine/core/FieldCodec.h"

struct LocalisedString {
  std::string key;

  LocalisedString() = default;
  LocalisedString(std::string k) : key(std::move(k)) {}
  LocalisedString(const char* k) : key(k) {}
  std::string value() const;
  bool operator==(const LocalisedString&) const = default;
};

// In data a key is written as a plain string.
template <>
struct engine::FieldCodec<LocalisedString> {
  static std::string TypeName() { return "text key"; }
  static void Load(LocalisedString& v, const Json& j, LoadContext& ctx) { FieldCodec<std::string>::Load(v.key, j, ctx); }
  static void Copy(const LocalisedString& s, LocalisedString& d, CloneContext&) { d = s; }
  static void Save(const LocalisedString& v, Json& out) { FieldCodec<std::string>::Save(v.key, out); }
};
