/*
 * Checks parsing and writing of JSON text, from error positions through to numbers that survive a
 * round trip. Failures come back as LoadError messages, so the parse tests turn the exception into
 * a string and compare its start. The writing tests compare exact text, which pins key order,
 * spacing and number format together. The last test joins both directions by parsing what
 * DumpCompact wrote.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/TempFolder.h"
#include "engine/platform/Files.h"

using engine::DumpCompact;
using engine::FloatJson;
using engine::Json;
using engine::LoadError;
using engine::ParseJson;

namespace {

// Returns the message of the LoadError that parsing raised. The fallback text matches no expected
// start, so input that parses by mistake fails the comparison; an exception of another type
// escapes and fails the test.
std::string ParseErrorOf(const std::string& text) {
  try {
    ParseJson(text, "units.json");
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(ParseJson, ErrorsNameFileLineAndColumn) {
  struct Case {
    const char* text;
    const char* start;
  };
  // Columns count from 1. In the first case x follows two spaces, the quoted b, a colon and a
  // space, which makes column 8. Text that ends too early is reported one past its end: six
  // characters give column 7, and empty text gives 1:1.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": x\n}", "units.json:3:8: "},
      {"[1, 2,", "units.json:1:7: "},
      {"{\"a\" 1}", "units.json:1:6: "},
      {"", "units.json:1:1: "},
  };
  for (const Case& c : cases) {
    const std::string message = ParseErrorOf(c.text);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
  }
}

TEST(ParseJson, KeepsKeyOrder) {
  Json value = ParseJson(R"({"z":1,"a":2,"m":3})", "order.json");
  std::string keys;
  for (const auto& [key, item] : value.items()) keys += key;
  EXPECT_EQ(keys, "zam");
}

TEST(ReadJsonFile, ReadsAndReportsMissingFile) {
  TempFolder folder;
  ASSERT_TRUE(engine::Files::WriteAtomic(folder / "a.json", R"({"n": 4})"));
  EXPECT_EQ(engine::ReadJsonFile(folder / "a.json")["n"], 4);

  const std::string missing = folder / "missing.json";
  try {
    engine::ReadJsonFile(missing);
    FAIL() << "no error for a missing file";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": cannot read file");
  }
}

TEST(DumpCompact, WritesShortestNumbersAndNoSpaces) {
  struct Case {
    Json value;
    const char* text;
  };
  // 0.1f widened to double is about 0.10000000149, so a float must be written with the shortest
  // digits that identify it as a float.
  const Case cases[] = {
      {FloatJson(0.1f), "0.1"},
      {FloatJson(2.857143f), "2.857143"},
      {FloatJson(10.f), "10.0"},  // stays a float when read back
      {FloatJson(-0.f), "0.0"},
      {Json(0.1), "0.1"},
      {Json(1.0 / 3.0), "0.3333333333333333"},
      {Json(1e300), "1e+300"},
      {FloatJson(std::numeric_limits<float>::quiet_NaN()), "null"},
      {Json(7), "7"},
      {Json(-7), "-7"},
      {Json(18446744073709551615ull), "18446744073709551615"},
      {Json(true), "true"},
      {Json(nullptr), "null"},
      {Json("a\"b\\c\n\x01"), R"("a\"b\\c\n\u0001")"},
      {Json("Привет 你好"), "\"Привет 你好\""},
      {Json("bad \xff byte"), "\"bad \xEF\xBF\xBD byte\""},
      {Json::parse(R"({"z":[1, 2.5, {"k": "v"}], "a": {}, "e": []})"), R"({"z":[1,2.5,{"k":"v"}],"a":{},"e":[]})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DumpCompact(c.value), c.text);
  }
}

TEST(DumpCompact, FloatsReadBackAsTheSameFloats) {
  Json values = Json::array();
  for (float f : {0.1f, 10.f, 1e-7f, 3.4028235e38f, -123.456f, 1.f / 3.f}) values.push_back(FloatJson(f));
  Json back = ParseJson(DumpCompact(values), "roundtrip");
  ASSERT_EQ(back.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // Had 10.f been written as 10, it would parse as an integer and fail here.
    EXPECT_TRUE(back[i].is_number_float()) << DumpCompact(back[i]);
    EXPECT_EQ(static_cast<float>(back[i].get<double>()), static_cast<float>(values[i].get<double>()));
  }
}
