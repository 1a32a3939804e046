/*
 * Checks the path from a CSV table to a looked-up text: splitting lines, building one dictionary
 * per language column, and the static lookup on top. The loader tests hand their text straight to
 * the loader. The lookup tests write a file, start a runtime on its folder and reset the static
 * tables so that they load anew. Language and tables outlive a test, so both are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Runtime.h"
#include "localisation/CSVLoader.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/LocalisedString.h"
#include "support/TempFolder.h"

using Lang = LocalisationSystem::Language;

namespace {

TEST(CSVLoader, SplitsCellsLikeTheTableExpects) {
  struct Case {
    const char* line;
    std::vector<std::string> cells;
  };
  // A comma inside quotes does not split, and the outer quotes are removed. Blanks before a cell
  // are dropped but those after an unquoted one are kept, as in "trail  ". An empty line still
  // gives one empty cell.
  const Case cases[] = {
      {R"("key","en","ch","ru")", {"key", "en", "ch", "ru"}},
      {R"(greet,"Hello, soldier",你好)", {"greet", "Hello, soldier", "你好"}},
      {R"(q,"He said ""go""",x)", {"q", R"(He said ""go)", "x"}},  // doubled quotes stay doubled
      {R"(  "lead", trail  ,"end")", {"lead", "trail  ", "end"}},
      {"single", {"single"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(CSVLoader::SplitLine(c.line), c.cells) << c.line;
}

TEST(CSVLoader, FindsLanguageColumnsInTheHeaderAndKeepsTheFirstLineOfAKey) {
  CSVLoader l;
  l.csvFile =
      "\"key\",\"en\",\"ch\",\"ru\"\n"
      "hello,Hello,你好,Привет\n"
      "hello,Again,再次,Снова\n"
      "short,Only English\n"
      "\n";
  bool found = false;
  auto en = l.GetDictionaryValues("en", &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(en.at("hello"), "Hello");
  // The row "short" has two cells. Column "en" is index 1 and is there; "ru" is index 3 and lies
  // past the end, so the key is left out of that dictionary.
  EXPECT_EQ(en.at("short"), "Only English");
  auto ru = l.GetDictionaryValues("ru");
  EXPECT_EQ(ru.at("hello"), "Привет");
  EXPECT_EQ(ru.count("short"), 0u);      // a short row gives nothing in that column
  EXPECT_EQ(ru.at("key"), "ru");          // the header maps its first cell too
  // The flag is still true from the "en" call, so this also shows that a miss writes false and
  // does not just leave it alone.
  l.GetDictionaryValues("de", &found);
  EXPECT_FALSE(found);
}

TEST(CSVLoader, CarriageReturnsBeforeLineFeedsAreDropped) {
  CSVLoader l;
  // "ru" is the last column, where a carriage return left at the line's end would cling to both
  // the header name and the value.
  l.csvFile = "\"key\",\"en\",\"ch\",\"ru\"\r\nhello,\"Hello\",\"你好\",\"Привет\"\r\n";
  EXPECT_EQ(l.GetDictionaryValues("ru").at("hello"), "Привет");
}

struct LookupTest : ::testing::Test {
  TempFolder dir;
  std::unique_ptr<engine::Runtime> rt;
  void Write(const std::string& csv) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // runtime starts.
    std::ofstream(dir / "localisation.csv") << csv;
    engine::RuntimeOptions o;
    o.contentDir = dir.path();
    o.dataDir = dir.path();
    rt = std::make_unique<engine::Runtime>(o);
    // Drops the tables an earlier test loaded; without this, lookups would go on answering from
    // the old file.
    LocalisationSystem::Reset();
  }
  void TearDown() override {
    LocalisationSystem::language = Lang::Chinese;
    LocalisationSystem::Reset();
  }
};

TEST_F(LookupTest, LooksUpTheCurrentLanguageAndTheNoneLanguageGivesTheKey) {
  // The file starts with a UTF-8 byte order mark, which must not upset the reading of the header.
  Write("\xEF\xBB\xBF\"key\",\"en\",\"ch\",\"ru\"\nyou_lose,You lost,你输了,Вы проиграли\n");
  struct Case {
    Lang lang;
    const char* text;
  };
  for (Case c : {Case{Lang::English, "You lost"}, Case{Lang::Chinese, "你输了"}, Case{Lang::Russia, "Вы проиграли"},
                 Case{Lang::None, "you_lose"}}) {
    LocalisationSystem::language = c.lang;
    EXPECT_EQ(LocalisedString("you_lose").value(), c.text);
  }
  LocalisationSystem::language = Lang::English;
  // In a real language an unknown key gives an empty text; the key itself comes back just for the
  // None language.
  EXPECT_EQ(LocalisedString("missing_key").value(), "");
}

TEST_F(LookupTest, AMissingColumnIsReportedOnceAndLookupsGiveNoText) {
  Write("\"key\",\"en\",\"ch\"\nhello,Hello,你好\n");
  LocalisationSystem::language = Lang::English;
  // English has its column and its text, yet the missing "ru" leaves this lookup empty as well.
  // The second lookup must not report the fault again.
  EXPECT_EQ(LocalisedString("hello").value(), "");
  EXPECT_EQ(LocalisedString("hello").value(), "");
  EXPECT_EQ(rt->CountLog(engine::LogKind::Error), 1);
  EXPECT_TRUE(rt->LogContains("no column for \"ru\""));
}

TEST_F(LookupTest, AMissingResourceIsReportedOnce) {
  engine::RuntimeOptions o;
  // The folder is empty, since this test never calls Write. Two different keys are asked for, so
  // the single error belongs to the failed load and not to a key.
  o.contentDir = dir.path();
  rt = std::make_unique<engine::Runtime>(o);
  LocalisationSystem::Reset();
  LocalisationSystem::language = Lang::Chinese;
  EXPECT_EQ(LocalisedString("a").value(), "");
  EXPECT_EQ(LocalisedString("b").value(), "");
  EXPECT_EQ(rt->CountLog(engine::LogKind::Error), 1);
}

}  // namespace
