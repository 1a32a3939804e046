#pragma once
// A picture widget: a sprite (or plain colour when it has none) drawn
// stretched over the rectangle, sliced by the sprite's border, or filled
// part way horizontally, vertically or radially.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
const EnumTable& EnumNames(ImageType);
const EnumTable& EnumNames(FillMethod);

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the rectangle
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;  // 0..1
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
  // 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit).
  void SetNativeSize();

  void Populate(UiMeshBuilder& mesh, const Rect& rect) override;

  static void Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t);
    t.field("sprite", &Image::sprite);
    t.field("imageType", &Image::imageType);
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
  }

 private:
  Rect Fitted(const Rect& rect) const;
  void AddSliced(UiMeshBuilder& mesh, const Rect& rect);
  void AddFilled(UiMeshBuilder& mesh, const Rect& rect);
  void AddRadial(UiMeshBuilder& mesh, const Rect& rect, Vec4 uv);
};

}  // namespace engine
