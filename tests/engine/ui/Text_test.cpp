/*
 * Gives strings to a single Text label and checks the preferred sizes it reports. Width() and
 * Height() assign the string and then read the size, so both leave their string in the label and
 * measure under whatever settings the test has made so far. Sizes are compared with each other and
 * not with fixed numbers. The last test also reads the runtime's log.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

struct TextTest : ::testing::Test {
  Runtime rt;
  Text* text = nullptr;
  void SetUp() override {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = Child(canvas, "Label");
    // Wide enough that the short strings here stay on one line until a test narrows it.
    Place(go, {0, 0, 1000, 100});
    text = go->AddComponent<Text>();
    text->fontSize = 20;
  }
  // No frame is stepped between the two lines, so the size must follow the new string at once.
  float Width(const std::string& s) {
    text->text = s;
    return text->preferredWidth();
  }
  float Height(const std::string& s) {
    text->text = s;
    return text->preferredHeight();
  }
};

TEST_F(TextTest, PreferredSizesComeFromTheGlyphsOfEachScript) {
  struct Case {
    const char* script;
    std::string shorter, longer;
    char32_t sample;
    const char* family;
  };
  const Case cases[] = {
      {"Latin", "Fire", "Fire at will", U'F', "DejaVu Sans"},
      {"Chinese", "开火", "全体开火射击", U'火', "WenQuanYi Micro Hei"},
      {"Russian", "Огонь", "Огонь по готовности", U'О', "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    float w = Width(c.shorter), h = Height(c.shorter);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_GT(Width(c.longer), w);
    EXPECT_EQ(Height(c.longer), h);  // still one line
    const Font& font = Font::Builtin();
    Font::Glyph g = font.Find(c.sample, false);
    // Index 0 is the glyph fonts keep for missing characters, so this shows that the character was
    // really found.
    EXPECT_NE(g.index, 0u);
    EXPECT_EQ(font.familyName(g.face), c.family);
  }
  // Two Chinese characters are wider than two Latin letters of the same size.
  EXPECT_GT(Width("开火"), Width("ab"));
}

TEST_F(TextTest, LinesWrappingSpacingAndTags) {
  float line = Height("Fire");
  float width = Width("Fire");
  float step = Height("Fire\nFire") - line;  // baseline to baseline
  EXPECT_NEAR(step, line, line * 0.2f);
  text->lineSpacing = 2;
  // Only the distance between lines grows: with a step of 24, the second line would now add 48.
  EXPECT_FLOAT_EQ(Height("Fire\nFire") - line, 2 * step);
  text->lineSpacing = 1;

  // A rectangle narrower than the text wraps it at spaces, unless it overflows.
  text->rectTransform()->sizeDelta.x = Width("Fire at") + 1;
  // The extra 1 leaves room for "Fire at" but not for "will", so the break falls where the other
  // string has its newline.
  EXPECT_NEAR(Height("Fire at will"), Height("Fire\nat will"), 0.01f);
  EXPECT_GT(Width("Fire at will"), text->rectTransform()->sizeDelta.x);  // preferred width never wraps
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(Height("Fire at will"), line);
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  // Restored, since a narrow rectangle could wrap the text whose height is measured below.
  text->rectTransform()->sizeDelta.x = 1000;

  struct Case {
    const char* text;
    const char* compared;  // "same" or "wider" than plain "Fire"
  };
  const Case cases[] = {
      {"<color=#ff0000>Fire</color>", "same"},
      {"<color=#ff000080>Fire</color>", "same"},
      {"<i>Fire</i>", "same"},
      {"<b>Fire</b>", "wider"},
      {"<size=40>Fire</size>", "wider"},
      {"<blink>Fire", "wider"},  // not a tag of ours: shown as written
      {"<color=red>Fire</color>", "wider"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float w = Width(c.text);
    // Exact equality: the tag's own characters must add nothing to the width.
    if (std::string(c.compared) == "same") EXPECT_EQ(w, width);
    else EXPECT_GT(w, width);
  }
  EXPECT_GT(Height("<size=40>Fire</size>"), line);
  text->supportRichText = false;
  EXPECT_GT(Width("<i>Fire</i>"), width);
}

TEST_F(TextTest, TheBuiltInFontAnswersToArialAndUnknownNamesAreReportedOnce) {
  text->font = "Arial.ttf";
  float arial = Width("Fire");
  text->font = "Stencil.ttf";
  EXPECT_EQ(Width("Fire"), arial);
  // One error for both names together, so Arial.ttf is accepted without a report.
  EXPECT_EQ(rt.CountLog(LogKind::Error), 1);
  EXPECT_TRUE(rt.LogContains("Stencil.ttf"));
}

}  // namespace
