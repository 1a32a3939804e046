#pragma once

#include <string>

namespace engine {

// Numbers for texts, logs and saves: the shortest form that reads back as the
// same value ("1.5", "10", "2.857143"), plain decimals for magnitudes from
// 1e-5 to 1e15, "NaN", "Infinity", "-Infinity"; negative zero prints as "0".
std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatNumber(int value);
std::string FormatNumber(long long value);

}  // namespace engine
