/*
 * Renders glyphs on demand into one shared texture and remembers where each one lies. Get looks in
 * the cache, then rasterises through Font, finds room with Place and writes the alpha. When room
 * runs out, Reset empties everything and bumps the generation, so references and uvs obtained
 * earlier are no longer valid.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

GlyphAtlas& GlyphAtlas::instance() {
  static GlyphAtlas atlas;
  return atlas;
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
  if (!texture_) Reset();
  return texture_;
}

void GlyphAtlas::Reset() {
  if (!texture_) {
    texture_ = Texture::Create(kSize, kSize);
    texture_->name = "glyphs";
  }
  auto& px = texture_->pixels();
  // Colour is white everywhere from the start, so adding a glyph only has to write alpha.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
  texture_->MarkChanged();
  entries_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w > kSize || h > kSize) return false;
  // A glyph too wide for the rest of the shelf starts a new one above it: at x 1000, a width of 30
  // passes 1024.
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(const Font& font, Font::Glyph glyph, int pixelSize) {
  if (!texture_) Reset();
  uint64_t key = (static_cast<uint64_t>(glyph.face) << 56) | (static_cast<uint64_t>(pixelSize & 0xffffff) << 32) |
                 glyph.index;
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  Font::Bitmap b = font.Render(glyph, pixelSize);
  Entry e;
  e.width = b.width;
  e.height = b.height;
  e.left = b.left;
  e.top = b.top;
  // Glyphs without pixels, such as a space, are cached but take no room.
  if (b.width > 0 && b.height > 0) {
    constexpr int pad = 1;  // keeps filtering from bleeding between glyphs
    int x = 0, y = 0;
    if (!Place(b.width + pad, b.height + pad, x, y)) {
      Reset();
      // The atlas is empty now, so a second failure means the glyph is larger than the whole
      // texture. An empty entry is cached to avoid retrying at each request.
      if (!Place(b.width + pad, b.height + pad, x, y)) {
        Log::Error("GlyphAtlas: a glyph of " + std::to_string(pixelSize) + " pixels does not fit the atlas");
        return entries_[key] = Entry{};
      }
    }
    auto& px = texture_->pixels();
    for (int row = 0; row < b.height; ++row) {
      int ty = y + (b.height - 1 - row);  // bitmaps run top-down, textures bottom-up
      for (int col = 0; col < b.width; ++col)
        px[(static_cast<size_t>(ty) * kSize + x + col) * 4 + 3] = b.coverage[static_cast<size_t>(row) * b.width + col];
    }
    texture_->MarkChanged();
    e.uv = Vec4(float(x) / kSize, float(y) / kSize, float(x + b.width) / kSize, float(y + b.height) / kSize);
  }
  return entries_[key] = e;
}

}  // namespace engine
