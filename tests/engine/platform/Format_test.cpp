/*
 * Fixes the exact text FormatNumber gives for floats, doubles, integers and non-finite values.
 * Digits are the fewest that read back as the same value in the argument's own type, so float and
 * double can differ for what looks like one number.
 */
#include "engine/platform/Format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using engine::FormatNumber;

TEST(FormatNumber, FloatsInShortestPlainForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The cases lie on both sides of the change to exponent form: 1e-5 is written out while 1e-7 is
  // not, and 1e10 is while 1e20 is not. Negative zero loses its sign.
  const Case cases[] = {
      {1.5f, "1.5"},       {10.f, "10"},          {2.857143f, "2.857143"}, {0.1f, "0.1"},
      {1e-3f, "0.001"},    {-0.25f, "-0.25"},     {-0.0f, "0"},            {0.f, "0"},
      {1e-5f, "0.00001"},  {1e10f, "10000000000"}, {123456.7f, "123456.7"}, {1e20f, "1e+20"},
      {1e-7f, "1e-07"},    {16777216.f, "16777216"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << "value " << c.text;
  }
  EXPECT_EQ("X" + FormatNumber(1.5f), "X1.5");
}

TEST(FormatNumber, DoublesInShortestPlainForm) {
  struct Case {
    double value;
    const char* text;
  };
  // Widening 0.1f keeps the float's rounding error, so as a double it needs 17 digits. Exponent
  // form begins between 1e15 and 1e16.
  const Case cases[] = {
      {0.1, "0.1"},
      {2.0 / 3.0, "0.6666666666666666"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {1e14, "100000000000000"},
      {1e15, "1000000000000000"},
      {1e16, "1e+16"},
      {-1e-4, "-0.0001"},
      {-0.0, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << "value " << c.text;
  }
}

TEST(FormatNumber, NonFiniteValues) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatNumber, Integers) {
  EXPECT_EQ(FormatNumber(0), "0");
  EXPECT_EQ(FormatNumber(-42), "-42");
  EXPECT_EQ(FormatNumber(std::numeric_limits<int>::min()), "-2147483648");
  // This is 2^53 + 1, which a double can't hold; a detour through double would print a last digit
  // of 2.
  EXPECT_EQ(FormatNumber(9007199254740993LL), "9007199254740993");
  EXPECT_EQ(FormatNumber(std::numeric_limits<long long>::max()), "9223372036854775807");
}

// Whatever the magnitude, the text reads back as the very same float.
TEST(FormatNumber, ReadsBackTheSameFloat) {
  for (float value = 1e-6f; value < 1e16f; value *= 1.37f) {
    // The neighbouring float differs by the smallest possible step, so a text one digit too short
    // would likely read back as the wrong one.
    for (float v : {value, -value, std::nextafter(value, 0.f)}) {
      const std::string text = FormatNumber(v);
      // No tested value is zero, so a parse that fails and leaves this untouched also fails the
      // comparison.
      float back = 0;
      std::from_chars(text.data(), text.data() + text.size(), back);
      EXPECT_EQ(back, v) << text;
    }
  }
}
