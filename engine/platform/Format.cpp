/*
 * Turns numbers into text with std::to_chars, which ignores the locale; the overloads of
 * FormatNumber differ in type and, for floating point, in the limits they pass.
 */
#include "engine/platform/Format.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

template <typename T>
std::string FormatFloating(T value, T plainFrom, T plainTo) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";
  char buffer[128];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, result.ptr - buffer);
  const T magnitude = std::fabs(value);
  // The shortest form may have an exponent even for everyday values: 100000.0 first gives "1e+05"
  // and is written again as "100000". 1e-7 lies below plainFrom and keeps its exponent.
  if (text.find('e') != std::string_view::npos && magnitude >= plainFrom && magnitude <= plainTo) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text = std::string_view(buffer, result.ptr - buffer);
  }
  return std::string(text);
}

template <typename T>
std::string FormatInteger(T value) {
  // Room enough for the longest long long, 20 characters with its sign.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatNumber(float value) { return FormatFloating(value, 1e-5f, 1e15f); }
std::string FormatNumber(double value) { return FormatFloating(value, 1e-5, 1e15); }
std::string FormatNumber(int value) { return FormatInteger(value); }
std::string FormatNumber(long long value) { return FormatInteger(value); }

}  // namespace engine
