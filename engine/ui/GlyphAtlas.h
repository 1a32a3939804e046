#pragma once
// One texture holding every glyph drawn so far, white with the glyph's
// coverage as alpha, packed in shelves. When it is full it starts over
// (generation() changes), and the widget module rebuilds that frame.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

class GlyphAtlas {
 public:
  struct Entry {
    Vec4 uv{0, 0, 0, 0};  // u0, v0, u1, v1
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen position on the baseline
  };

  static GlyphAtlas& instance();

  // Rasterises the glyph on first use.
  const Entry& Get(const Font& font, Font::Glyph glyph, int pixelSize);
  const std::shared_ptr<Texture>& texture();
  uint32_t generation() const { return generation_; }

 private:
  static constexpr int kSize = 1024;
  void Reset();
  bool Place(int w, int h, int& x, int& y);

  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, Entry> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
