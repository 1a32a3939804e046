#pragma once
// Reading the save files key by key. A key that is missing leaves its field
// empty, zero or false; a key of the wrong JSON type reads as missing and is
// noted in `wrongTypes` by its path, so a damaged file never throws.
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace savejson {

using Problems = std::vector<std::string>;

void Read(const engine::Json& obj, const char* key, std::string& out, const std::string& where, Problems& wrong);
void Read(const engine::Json& obj, const char* key, bool& out, const std::string& where, Problems& wrong);
// A whole number that fits 32 bits.
void Read(const engine::Json& obj, const char* key, int& out, const std::string& where, Problems& wrong);
// Any JSON number; one too large for a float reads as infinite.
void Read(const engine::Json& obj, const char* key, float& out, const std::string& where, Problems& wrong);
void Read(const engine::Json& obj, const char* key, std::vector<int>& out, const std::string& where,
          Problems& wrong);
// The array under `key`, or nullptr when it is missing or no array.
const engine::Json* Array(const engine::Json& obj, const char* key, const std::string& where, Problems& wrong);

}  // namespace savejson
