/*
 * Opens up to three font faces through FreeType and answers questions about characters, sizes and
 * pixels. A caller turns a character into a face and glyph index with Find, then passes that pair
 * to Advance for spacing and Render for coverage. Faces are shared and hold one current size at a
 * time, so anything that depends on size goes through Sized first. Advances and metrics are cached
 * after first use, while Render works afresh each time.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kChinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
enum FaceIndex { kRegularFace = 0, kBoldFace = 1, kChineseFace = 2 };

// Packs face, size and index into separate bits, so distinct glyphs cannot collide: face 1, size
// 16, index 36 gives 0x0100001000000024. Sizes keep only their low 24 bits.
uint64_t Key(int face, unsigned index, int size) {
  return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size & 0xffffff) << 32) | index;
}
}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face faces[3] = {nullptr, nullptr, nullptr};
  // Mutable because the const queries fill these caches; nothing is ever evicted.
  mutable std::unordered_map<uint64_t, float> advances;
  mutable std::unordered_map<uint64_t, Metrics> metrics;

  FT_Face Sized(int face, int pixelSize) const {
    FT_Face f = faces[face];
    // Width 0 tells FreeType to use the height for both. Sizes below 1 are raised to 1.
    if (f) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
    return f;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    Log::Error("Font: FreeType could not start; texts have no glyphs");
    return;
  }
  const char* paths[3] = {kRegular, kBold, kChinese};
  for (int i = 0; i < 3; ++i)
    if (FT_New_Face(impl_->library, paths[i], 0, &impl_->faces[i]) != 0) {
      // A null face is how the other methods know to skip a font that did not open.
      impl_->faces[i] = nullptr;
      Log::Error(std::string("Font: cannot open ") + paths[i] + " (is it installed? see scripts/setup)");
    }
}

Font::~Font() {
  // Faces must be closed before the library, which would otherwise free them itself.
  for (FT_Face f : impl_->faces)
    if (f) FT_Done_Face(f);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

Font& Font::Builtin() {
  static Font font;
  return font;
}

Font& Font::Get(std::string_view name) {
  if (name.empty() || name == "Arial.ttf") return Builtin();
  static std::set<std::string, std::less<>> reported;
  // insert reports whether the name is new, so a repeated request logs nothing more.
  if (reported.insert(std::string(name)).second)
    Log::Error("Font: no font named \"" + std::string(name) + "\"; using the built-in font (Arial.ttf)");
  return Builtin();
}

Font::Glyph Font::Find(char32_t c, bool bold) const {
  static const int normalChain[] = {kRegularFace, kChineseFace};
  static const int boldChain[] = {kBoldFace, kRegularFace, kChineseFace};
  auto chain = bold ? std::begin(boldChain) : std::begin(normalChain);
  auto end = bold ? std::end(boldChain) : std::end(normalChain);
  // Index 0 means the face lacks the character, so the search moves on; faces that did not open
  // are skipped.
  for (auto it = chain; it != end; ++it)
    if (FT_Face f = impl_->faces[*it])
      if (FT_UInt index = FT_Get_Char_Index(f, c)) return {*it, index};
  return {bold && impl_->faces[kBoldFace] ? kBoldFace : kRegularFace, 0};
}

std::string Font::familyName(int face) const {
  FT_Face f = face >= 0 && face < 3 ? impl_->faces[face] : nullptr;
  return f && f->family_name ? f->family_name : "";
}

Font::Metrics Font::FaceMetrics(int face, int pixelSize) const {
  uint64_t key = Key(face, 0, pixelSize);
  if (auto it = impl_->metrics.find(key); it != impl_->metrics.end()) return it->second;
  Metrics m;
  if (FT_Face f = impl_->Sized(face, pixelSize)) {
    // FreeType gives these in 64ths of a pixel: 1216 becomes 19.
    m.ascender = f->size->metrics.ascender / 64.f;
    m.descender = f->size->metrics.descender / 64.f;
    m.lineHeight = f->size->metrics.height / 64.f;
  }
  impl_->metrics[key] = m;
  return m;
}

float Font::Advance(Glyph g, int pixelSize) const {
  uint64_t key = Key(g.face, g.index, pixelSize);
  if (auto it = impl_->advances.find(key); it != impl_->advances.end()) return it->second;
  float advance = 0;
  if (FT_Face f = impl_->Sized(g.face, pixelSize))
    if (FT_Load_Glyph(f, g.index, FT_LOAD_DEFAULT) == 0) advance = f->glyph->advance.x / 64.f;
  // Failures are cached as 0 too, so a bad glyph is not loaded again.
  impl_->advances[key] = advance;
  return advance;
}

Font::Bitmap Font::Render(Glyph g, int pixelSize) const {
  Bitmap b;
  FT_Face f = impl_->Sized(g.face, pixelSize);
  if (!f || FT_Load_Glyph(f, g.index, FT_LOAD_RENDER) != 0) return b;
  const FT_Bitmap& bm = f->glyph->bitmap;
  b.width = static_cast<int>(bm.width);
  b.height = static_cast<int>(bm.rows);
  b.left = f->glyph->bitmap_left;
  b.top = f->glyph->bitmap_top;
  b.coverage.resize(static_cast<size_t>(b.width) * b.height);
  for (int y = 0; y < b.height; ++y)
    std::copy_n(bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, b.width, b.coverage.begin() + y * b.width);
  return b;
}

}  // namespace engine
