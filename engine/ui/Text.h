#pragma once
// A text widget: UTF-8 text in a font, size and style, aligned inside its
// rectangle, wrapped at its width or overflowing it, with optional rich-text
// tags. Lines taller or more than the rectangle holds overflow it.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextStyle.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // "Arial.ttf" or empty: the built-in font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

  Text();

  // The size the text needs: the widest line without wrapping, and the
  // height with wrapping at the current width (when it wraps).
  float preferredWidth();
  float preferredHeight();
  // The layout for the current rectangle.
  const TextLayout& layout();

  void Populate(UiMeshBuilder& mesh, const Rect& rect) override;

  static void Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("fontStyle", &Text::fontStyle);
    t.field("alignment", &Text::alignment);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("supportRichText", &Text::supportRichText);
    t.field("horizontalOverflow", &Text::horizontalOverflow);
  }

 private:
  TextSettings Settings(const Rect& rect, bool wrap) const;
  const TextLayout& Cached(const TextSettings& s, TextSettings& key, std::string& keyText, TextLayout& cache);

  TextSettings layoutKey_, preferredKey_;
  std::string layoutText_, preferredText_;
  TextLayout layout_, preferred_;
};

}  // namespace engine
