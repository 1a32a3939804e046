/*
 * Turns marked-up UTF-8 text into positioned glyphs. Style strips the tags and gives each
 * character its own size, weight and colour, so later steps need no tag state. Generate then
 * measures the characters, breaks them into lines, computes baselines downward from zero and
 * finally shifts the block and each line to suit the alignment. The character, glyph and advance
 * arrays share one index, and lines are ranges of it.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace engine {

const EnumTable& EnumNames(FontStyle) {
  static const EnumTable t{{"Normal", 0}, {"Bold", 1}};
  return t;
}

const EnumTable& EnumNames(TextAnchor) {
  static const EnumTable t{{"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},
                           {"MiddleLeft", 3},  {"MiddleCenter", 4}, {"MiddleRight", 5},
                           {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8}};
  return t;
}

const EnumTable& EnumNames(HorizontalWrapMode) {
  static const EnumTable t{{"Wrap", 0}, {"Overflow", 1}};
  return t;
}

namespace {

struct StyledChar {
  char32_t c;
  int size;
  bool bold;
  bool coloured;  // inside a <color> tag
  Color color;
};

// Decodes one UTF-8 sequence at s[i], moving i past it; bad bytes give U+FFFD.
char32_t Decode(std::string_view s, size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
  // 0xBF) gives -1.
  int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. E4 B8 AD: 0xE4 leaves 4, the next byte makes
  // 0x138 and the last 0x4E2D.
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so a plain character after a truncated
    // sequence is still decoded.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

std::optional<Color> ParseColour(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  // Seven characters give three pairs and leave alpha at 1; nine give four.
  for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(v.data() + 1 + k * 2, v.data() + 3 + k * 2, value, 16);
    // from_chars stops at a bad digit without an error, so "4G" is caught only by comparing the
    // end pointer.
    if (ec != std::errc() || p != v.data() + 3 + k * 2) return std::nullopt;
    parts[k] = value / 255.f;
  }
  return Color(parts[0], parts[1], parts[2], parts[3]);
}

// Turns the text into characters with their size, weight and colour. A tag
// that is not one of ours stays in the text as written.
std::vector<StyledChar> Style(std::string_view text, const TextSettings& s) {
  std::vector<StyledChar> out;
  // The base size stays at the bottom and is never popped, so back() is valid below.
  std::vector<int> sizes{s.fontSize};
  std::vector<Color> colours;
  // A nesting depth, not a flag: in <b><b>x</b>y</b> the y is still bold. A bold base style starts
  // at 1, and closing tags cannot go below that.
  int bold = s.style == FontStyle::Bold ? 1 : 0;
  int italic = 0;  // drawn upright
  size_t i = 0;
  while (i < text.size()) {
    if (s.richText && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b") ++bold;
        else if (tag == "/b" && bold > (s.style == FontStyle::Bold)) --bold;
        else if (tag == "i") ++italic;
        else if (tag == "/i" && italic > 0) --italic;
        else if (tag.starts_with("color=") && ParseColour(tag.substr(6))) colours.push_back(*ParseColour(tag.substr(6)));
        else if (tag == "/color" && !colours.empty()) colours.pop_back();
        else if (tag.starts_with("size=")) {
          int n = 0;
          auto v = tag.substr(5);
          auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
          // The whole value must be a positive integer; <size=0> or <size=12px> stays in the text.
          known = ec == std::errc() && p == v.data() + v.size() && n > 0;
          if (known) sizes.push_back(n);
        } else if (tag == "/size" && sizes.size() > 1) sizes.pop_back();
        else known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag arrives here with i still on its '<', so it comes out character by character.
    char32_t c = Decode(text, i);
    // Dropping '\r' makes "\r\n" a single line break.
    if (c == '\r') continue;
    if (c < 0x20 && c != '\n' && c != '\t') continue;
    out.push_back({c, sizes.back(), bold > 0, !colours.empty(), colours.empty() ? Color::white() : colours.back()});
  }
  return out;
}

bool IsChinese(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FA1F);
}

struct Line {
  size_t begin = 0, end = 0;  // into the styled characters
  float width = 0;
  float ascender = 0, descender = 0, lineHeight = 0;
};

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& s) {
  TextLayout out;
  if (!s.font) return out;
  const Font& font = *s.font;
  std::vector<StyledChar> chars = Style(text, s);
  std::vector<Font::Glyph> glyphs(chars.size());
  std::vector<float> advances(chars.size());
  for (size_t k = 0; k < chars.size(); ++k) {
    char32_t c = chars[k].c == '\t' ? U' ' : chars[k].c;
    // A newline keeps a default glyph and a zero advance, which holds its place in the parallel
    // arrays.
    if (chars[k].c == '\n') continue;
    glyphs[k] = font.Find(c, chars[k].bold);
    advances[k] = font.Advance(glyphs[k], chars[k].size) * (chars[k].c == '\t' ? 4 : 1);
  }

  // Greedy line breaking: a line that would grow past the width breaks after
  // its last space, or around its last Chinese character, or else before the
  // character that does not fit.
  std::vector<Line> lines;
  // Used for alignment, so that a space left before a break does not shift a centred or
  // right-aligned line.
  auto widthOf = [&](size_t b, size_t e) {
    while (e > b && (chars[e - 1].c == ' ' || chars[e - 1].c == '\t')) --e;  // trailing spaces do not count
    float w = 0;
    for (size_t k = b; k < e; ++k) w += advances[k];
    return w;
  };
  size_t begin = 0;
  size_t lastBreak = 0;  // a break allowed before this index; 0: none yet
  float width = 0;
  // The extra pass at k == chars.size() closes the last line. Empty text therefore gives one empty
  // line, and a trailing newline adds another.
  for (size_t k = 0; k <= chars.size(); ++k) {
    if (k == chars.size() || chars[k].c == '\n') {
      lines.push_back({begin, k});
      begin = k + 1;
      lastBreak = 0;
      width = 0;
      continue;
    }
    bool space = chars[k].c == ' ' || chars[k].c == '\t';
    // Requiring k > begin leaves at least one character on each line, however narrow the
    // rectangle. Spaces never cause a wrap, and the small tolerance absorbs rounding in the summed
    // advances.
    if (s.wrap && !space && k > begin && width + advances[k] > s.rect.width + 1e-3f) {
      // With a width of 50 and advances of 10, "ab cdef" overflows at 'e': lastBreak is 3, so the
      // first line is "ab " and "cd" moves down.
      size_t cut = lastBreak > begin ? lastBreak : k;
      if (IsChinese(chars[k].c)) cut = k;
      lines.push_back({begin, cut});
      size_t next = cut;
      while (next < k && chars[next].c == ' ') ++next;
      begin = next;
      lastBreak = 0;
      width = 0;
      // Characters carried to the new line are measured again; in that example width restarts at
      // 20.
      for (size_t m = begin; m < k; ++m) width += advances[m];
    }
    width += advances[k];
    if (space || IsChinese(chars[k].c)) lastBreak = k + 1;
  }

  // Vertical metrics per line, from the faces and sizes on it.
  Font::Metrics base = font.FaceMetrics(0, s.fontSize);
  for (Line& l : lines) {
    l.width = widthOf(l.begin, l.end);
    // An empty line has no glyphs to measure, so it takes the base font's metrics and keeps its
    // height.
    l.ascender = l.begin == l.end ? base.ascender : 0;
    l.descender = l.begin == l.end ? base.descender : 0;
    l.lineHeight = l.begin == l.end ? base.lineHeight : 0;
    for (size_t k = l.begin; k < l.end; ++k) {
      Font::Metrics m = font.FaceMetrics(glyphs[k].face, chars[k].size);
      l.ascender = std::max(l.ascender, m.ascender);
      l.descender = std::min(l.descender, m.descender);
      l.lineHeight = std::max(l.lineHeight, m.lineHeight);
    }
  }

  std::vector<float> baselines(lines.size());
  float y = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // With an ascender of 12, a line height of 16 and a spacing of 1, the baselines are -12 and
    // -28. Line spacing does not move the first line.
    y = i == 0 ? -lines[0].ascender : y - lines[i].lineHeight * s.lineSpacing;
    baselines[i] = y;
    out.width = std::max(out.width, lines[i].width);
  }
  out.lineCount = static_cast<int>(lines.size());
  // Descenders are negative: a last baseline of -28 and a descender of -4 give a height of 32.
  out.height = lines.empty() ? 0 : -(baselines.back() + lines.back().descender);

  int a = static_cast<int>(s.alignment);
  // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, so column 2 and row 1.
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = s.rect.y + s.rect.height;
  // In the middle row, text taller than the rectangle overflows equally above and below.
  float blockTop = row == 0 ? top : row == 1 ? top - (s.rect.height - out.height) / 2 : s.rect.y + out.height;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    float x = column == 0 ? s.rect.x : column == 1 ? s.rect.x + (s.rect.width - l.width) / 2 : s.rect.x + s.rect.width - l.width;
    for (size_t k = l.begin; k < l.end; ++k) {
      out.glyphs.push_back(
          {glyphs[k], chars[k].size, {x, blockTop + baselines[i]}, chars[k].coloured, chars[k].color, chars[k].c});
      x += advances[k];
    }
  }
  return out;
}

}  // namespace engine
