#pragma once
// The built-in font: DejaVu Sans (regular and bold) for Latin and Cyrillic,
// with WenQuanYi Micro Hei behind it for Chinese. Each character takes the
// first face of the chain that has it. Metrics come from FreeType at whole
// pixel sizes, with or without a window, so layout is the same headless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
 public:
  // The font data names: "Arial.ttf" and "" are the built-in font. Any other
  // name logs one error and gives the built-in font as well.
  static Font& Get(std::string_view name);
  static Font& Builtin();

  struct Glyph {
    int face = 0;          // index into the faces
    unsigned index = 0;    // 0: the face's "missing" box
  };
  struct Metrics {
    float ascender = 0;    // above the baseline
    float descender = 0;   // below it, negative
    float lineHeight = 0;  // baseline to baseline
  };
  struct Bitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;          // from the pen position to the top-left pixel
    std::vector<uint8_t> coverage;  // rows top-down
  };

  Glyph Find(char32_t c, bool bold) const;
  // The family name of a face ("DejaVu Sans", "WenQuanYi Micro Hei").
  std::string familyName(int face) const;
  Metrics FaceMetrics(int face, int pixelSize) const;
  float Advance(Glyph g, int pixelSize) const;
  Bitmap Render(Glyph g, int pixelSize) const;

  ~Font();

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
