/*
 * Reads JSON with nlohmann's parser and writes it compactly with its own walk over the value.
 * ParseJson turns the parser's exceptions into LoadError with file, line and column, and
 * ReadJsonFile adds the reading. DumpCompact goes through Dump, which handles floats itself so
 * that they come out short. HeldJson owns an optional value and reads as null while it has none.
 */
#include "engine/platform/Json.h"

#include <cfloat>
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/platform/Format.h"

namespace engine {

namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at
// line 1, column 5: syntax error ..."; keep only the part after the position.
std::string ReasonOf(const std::string& what) {
  std::string reason = what;
  if (!reason.empty() && reason[0] == '[') {
    auto end = reason.find("] ");
    if (end != std::string::npos) reason = reason.substr(end + 2);
  }
  if (reason.rfind("parse error", 0) == 0) {
    auto colon = reason.find(": ");
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
  }
  return reason;
}

void DumpString(const std::string& text, std::string& out) {
  // nlohmann's own escaping; invalid UTF-8 becomes U+FFFD instead of throwing,
  // so that a save can always be written and read back.
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DumpFloat(double value, std::string& out) {
  // JSON has no form for NaN or the infinities, so they are written as null and do not read back
  // as numbers.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  std::string text;
  // A double that came from a float is printed with float's shortest digits: 0.1f widens to
  // 0.10000000149011612 but is written as 0.1, which gives the same float again when narrowed. The
  // range is tested first, because casting a double beyond float's range is undefined.
  if (std::fabs(value) <= FLT_MAX && static_cast<double>(static_cast<float>(value)) == value) {
    text = FormatNumber(static_cast<float>(value));
  } else {
    text = FormatNumber(value);
  }
  // Keeps a whole number a float when read back: "3" becomes "3.0", while "1e+20" is left alone.
  // Without this the parser would make it an integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  out += text;
}

void Dump(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        DumpString(key, out);
        out += ':';
        Dump(item, out);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        Dump(item, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::string:
      DumpString(value.get_ref<const std::string&>(), out);
      break;
    case Json::value_t::number_float:
      DumpFloat(value.get<double>(), out);
      break;
    // Integers, booleans and null need no special form.
    default:
      out += value.dump();
      break;
  }
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& fileForErrors) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    std::string where = fileForErrors;
    if (e.byte > 0) {
      // e.byte counts from 1 and points at the last character read.
      const size_t at = std::min<size_t>(e.byte - 1, text.size());
      size_t line = 1;
      size_t lineStart = 0;
      for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
          ++line;
          lineStart = i + 1;
        }
      }
      where += ":" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
    }
    throw LoadError(where + ": " + ReasonOf(e.what()));
  } catch (const Json::exception& e) {
    throw LoadError(fileForErrors + ": " + ReasonOf(e.what()));
  }
}

Json ReadJsonFile(const std::string& path) {
  auto text = Files::ReadAll(path);
  if (!text) throw LoadError(path + ": cannot read file");
  return ParseJson(*text, path);
}

// Widening to double is exact, so DumpFloat can recognise the float again.
Json FloatJson(float value) { return Json(static_cast<double>(value)); }

std::string DumpCompact(const Json& value) {
  std::string out;
  Dump(value, out);
  return out;
}

HeldJson::HeldJson() = default;
// Copies the value itself, so that a change to one holder does not reach the other.
HeldJson::HeldJson(const HeldJson& other)
    : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
HeldJson::HeldJson(HeldJson&& other) noexcept = default;
HeldJson& HeldJson::operator=(const HeldJson& other) {
  if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
  return *this;
}
HeldJson& HeldJson::operator=(HeldJson&& other) noexcept = default;
HeldJson& HeldJson::operator=(Json&& value) {
  value_ = std::make_unique<Json>(std::move(value));
  return *this;
}
HeldJson::~HeldJson() = default;

// With nothing held, as after being moved from, this refers to one shared null. A reference to a
// held value is good only until the holder is assigned to or destroyed.
const Json& HeldJson::get() const {
  static const Json null;
  return value_ ? *value_ : null;
}

// An empty holder equals a JSON null.
bool HeldJson::operator==(const Json& other) const { return get() == other; }

}  // namespace engine
