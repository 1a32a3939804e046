/*
 * Lays out the widget's text and draws it as atlas quads. The public fields are gathered into a
 * TextSettings that, together with the text, keys a one-entry cache, so fields may be changed
 * directly and the next request notices. The wrapped layout and the preferred width have separate
 * entries and do not evict each other.
 */
#include "engine/ui/Text.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

Text::Text() { color = Color(50 / 255.f, 50 / 255.f, 50 / 255.f, 1); }

TextSettings Text::Settings(const Rect& rect, bool wrap) const {
  TextSettings s;
  s.font = &Font::Get(font);
  s.fontSize = std::max(1, fontSize);
  s.style = fontStyle;
  s.alignment = alignment;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.wrap = wrap && horizontalOverflow == HorizontalWrapMode::Wrap;
  s.rect = rect;
  return s;
}

const TextLayout& Text::Cached(const TextSettings& s, TextSettings& key, std::string& keyText, TextLayout& cache) {
  // A key without a font marks an entry that was never filled. The returned reference is to the
  // cache itself, so a later rebuild changes what it shows.
  if (!(s == key) || keyText != text || !key.font) {
    cache = TextGenerator::Generate(text, s);
    key = s;
    keyText = text;
  }
  return cache;
}

const TextLayout& Text::layout() {
  RectTransform* r = rectTransform();
  return Cached(Settings(r ? r->rect() : Rect{}, true), layoutKey_, layoutText_, layout_);
}

float Text::preferredWidth() {
  RectTransform* r = rectTransform();
  return Cached(Settings(r ? r->rect() : Rect{}, false), preferredKey_, preferredText_, preferred_).width;
}

float Text::preferredHeight() { return layout().height; }

void Text::Populate(UiMeshBuilder& mesh, const Rect& rect) {
  const TextLayout& l = Cached(Settings(rect, true), layoutKey_, layoutText_, layout_);
  const Font& f = *layoutKey_.font;
  GlyphAtlas& atlas = GlyphAtlas::instance();
  for (const PlacedGlyph& g : l.glyphs) {
    const GlyphAtlas::Entry& e = atlas.Get(f, g.glyph, g.pixelSize);
    if (e.width == 0) continue;
    // Top is measured up from the baseline: top 10 and height 12 put the lower edge 2 below the
    // pen.
    Vec2 lo(g.pen.x + e.left, g.pen.y + e.top - e.height);
    // The widget's colour is applied here and is not part of the key, so changing it needs no new
    // layout.
    mesh.AddQuad(atlas.texture(), lo, lo + Vec2(e.width, e.height), e.uv, g.coloured ? g.color : color);
  }
}

}  // namespace engine
