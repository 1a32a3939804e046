#pragma once
// Lays a text out: UTF-8 decoding, the rich-text tags <b>, <i>, <color=#RRGGBB[AA]>
// and <size=N>, line breaks at "\n", wrapping at spaces and between Chinese
// characters, line spacing and alignment. Positions are in the widget's own
// space; sizes are real font metrics.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextStyle.h"

namespace engine {

struct TextSettings {
  const Font* font = nullptr;
  int fontSize = 14;
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool richText = true;
  bool wrap = true;  // wrap lines at the rectangle's width
  Rect rect;
  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  Font::Glyph glyph;
  int pixelSize = 0;
  Vec2 pen{0, 0};  // the glyph's origin on its baseline
  bool coloured = false;  // from a <color> tag, which replaces the text's colour
  Color color = Color::white();
  char32_t character = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;   // the widest line
  float height = 0;  // top of the first line to the bottom of the last
  int lineCount = 0;
};

class TextGenerator {
 public:
  static TextLayout Generate(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
