#pragma once
// The whole JSON library, for sources that read or build JSON (headers that
// only pass it along include JsonFwd.h).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/JsonFwd.h"
#include "engine/platform/LoadError.h"

namespace engine {

// Throws LoadError "file:line:column: what went wrong".
Json ParseJson(std::string_view text, const std::string& fileForErrors);
// Throws LoadError "path: cannot read file" when the file cannot be read.
Json ReadJsonFile(const std::string& path);

// A float value that DumpCompact writes in the float's shortest form
// (0.1f as 0.1, not as the widened double 0.10000000149011612).
Json FloatJson(float value);

// JSON with no spaces. Floats are written in shortest form and always keep a
// decimal point or exponent, so that they read back as floats, not integers;
// NaN and infinities are written as null.
std::string DumpCompact(const Json& value);

}  // namespace engine
