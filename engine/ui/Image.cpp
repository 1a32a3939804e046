/*
 * Turns a sprite and a rectangle into coloured triangles in the widget's own space. Populate picks
 * the path by imageType: a single quad, a grid of up to nine quads, or a partial fill that may go
 * on to a radial fan. Without a sprite the texture is null and the uv covers the full range, so
 * the same paths draw plain colour. Nothing is kept between calls.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

const EnumTable& EnumNames(ImageType) {
  static const EnumTable t{{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
  return t;
}

const EnumTable& EnumNames(FillMethod) {
  static const EnumTable t{{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
  return t;
}

namespace {
// Canvas units per sprite pixel: 100 sprite pixels per unit is one unit a pixel.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit() > 0 ? 100.f / s.pixelsPerUnit() : 1.f; }
}  // namespace

void Image::SetNativeSize() {
  RectTransform* r = rectTransform();
  if (!sprite || !r) return;
  // With both anchors equal the parent adds nothing to the size, so sizeDelta is the whole size. A
  // 200x100 sprite at 200 pixels per unit becomes 100x50.
  r->anchorMax = r->anchorMin;
  r->sizeDelta = Vec2(sprite->rect().z, sprite->rect().w) * UnitsPerPixel(*sprite);
}

// Shrinks one side to match the sprite's shape and shares the spare space by the pivot. A 200x100
// sprite in a 100x100 rectangle with pivot 0.5 gets height 50 and moves up by 25. Heights of zero
// or less return early, as both are divisors.
Rect Image::Fitted(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->rect().w <= 0 || rect.height <= 0) return rect;
  float spriteRatio = sprite->rect().z / sprite->rect().w;
  float rectRatio = rect.width / rect.height;
  Rect r = rect;
  Vec2 pivot = rectTransform() ? rectTransform()->pivot : Vec2(0.5f);
  if (spriteRatio > rectRatio) {
    r.height = rect.width / spriteRatio;
    r.y += (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteRatio;
    r.x += (rect.width - r.width) * pivot.x;
  }
  return r;
}

void Image::Populate(UiMeshBuilder& mesh, const Rect& rect) {
  std::shared_ptr<Texture> tex = sprite ? sprite->texture() : nullptr;
  Vec4 uv = sprite ? sprite->uvRect() : Vec4(0, 0, 1, 1);
  switch (imageType) {
    case ImageType::Simple: {
      Rect r = Fitted(rect);
      mesh.AddQuad(tex, r.min(), r.max(), uv, color);
      break;
    }
    // Sliced takes the full rectangle, so preserveAspect has no effect on it.
    case ImageType::Sliced: AddSliced(mesh, rect); break;
    case ImageType::Filled: AddFilled(mesh, Fitted(rect)); break;
  }
}

void Image::AddSliced(UiMeshBuilder& mesh, const Rect& rect) {
  std::shared_ptr<Texture> tex = sprite ? sprite->texture() : nullptr;
  Vec4 uv = sprite ? sprite->uvRect() : Vec4(0, 0, 1, 1);
  Vec4 border = sprite ? sprite->border() : Vec4(0);
  if (border == Vec4(0) || !tex) {
    mesh.AddQuad(tex, rect.min(), rect.max(), uv, color);
    return;
  }
  // Border in canvas units, shrunk evenly when the rectangle is smaller than both sides.
  Vec4 b = border * UnitsPerPixel(*sprite);
  // Borders are ordered left, bottom, right, top. Two borders of 30 in a width of 40 are scaled by
  // 2/3 to 20 each, so opposite sides meet instead of crossing.
  float sx = b.x + b.z > rect.width ? rect.width / (b.x + b.z) : 1;
  float sy = b.y + b.w > rect.height ? rect.height / (b.y + b.w) : 1;
  b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
  float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
  float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // The uv cuts use the unshrunk border in texture pixels, so a squeezed border still shows its
  // whole picture: 16 pixels of a 256 wide texture is 0.0625.
  float us[4] = {uv.x, uv.x + border.x / tw, uv.z - border.z / tw, uv.z};
  float vs[4] = {uv.y, uv.y + border.y / th, uv.w - border.w / th, uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cells without area are dropped, such as the left column when the left border is 0.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad(tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]}, color);
    }
}

// Cuts position and uv by the same fraction, so the picture is uncovered rather than squeezed.
// Width 200 at fill 0.25 from the right keeps the rightmost 50 units and the last quarter of the
// uv range. Origins other than 1 act as 0 for the two straight fills.
void Image::AddFilled(UiMeshBuilder& mesh, const Rect& rect) {
  std::shared_ptr<Texture> tex = sprite ? sprite->texture() : nullptr;
  Vec4 uv = sprite ? sprite->uvRect() : Vec4(0, 0, 1, 1);
  float f = math::Clamp01(fillAmount);
  if (f <= 0) return;
  Vec2 lo = rect.min(), hi = rect.max();
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) {
        lo.x = hi.x - rect.width * f;
        uv.x = uv.z - (uv.z - uv.x) * f;
      } else {
        hi.x = lo.x + rect.width * f;
        uv.z = uv.x + (uv.z - uv.x) * f;
      }
      mesh.AddQuad(tex, lo, hi, uv, color);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1) {
        lo.y = hi.y - rect.height * f;
        uv.y = uv.w - (uv.w - uv.y) * f;
      } else {
        hi.y = lo.y + rect.height * f;
        uv.w = uv.y + (uv.w - uv.y) * f;
      }
      mesh.AddQuad(tex, lo, hi, uv, color);
      break;
    case FillMethod::Radial360: AddRadial(mesh, rect, uv); break;
  }
}

// A fan from the centre over fillAmount of a full turn, worked out on the
// square [-1, 1]² and stretched to the rectangle, so that a quarter fill
// covers a quarter of any rectangle.
void Image::AddRadial(UiMeshBuilder& mesh, const Rect& rect, Vec4 uv) {
  std::shared_ptr<Texture> tex = sprite ? sprite->texture() : nullptr;
  float f = math::Clamp01(fillAmount);
  const float starts[4] = {-90, 0, 90, 180};
  float start = starts[std::clamp(fillOrigin, 0, 3)];
  // Angles grow anticlockwise, so a clockwise fill sweeps negative.
  float sweep = 360 * f * (fillClockwise ? -1 : 1);
  // The fan's edge points: the start, every corner passed, the end.
  std::vector<float> angles{start};
  // These steps run from -675 to 765 degrees, enough for a full turn either way from any start.
  // The strict comparisons leave out corners equal to an end, which would add an empty triangle.
  for (int k = -8; k <= 8; ++k) {
    float corner = 45.f + 90.f * k;
    if (sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep))
      angles.push_back(corner);
  }
  // Corners must follow the sweep for neighbouring points to form the fan. Half a turn clockwise
  // from the bottom gives -90, -135, -225, -270, hence three triangles. The start stays first
  // because sorting begins after it.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
  angles.push_back(start + sweep);
  auto vertex = [&](Vec2 p) {
    UiVertex v;
    v.position = rect.center() + p * rect.size() * 0.5f;
    // Maps -1..1 on each axis onto the uv range, with the centre at its middle.
    v.uv = Vec2((uv.x + uv.z) / 2 + p.x * (uv.z - uv.x) / 2, (uv.y + uv.w) / 2 + p.y * (uv.w - uv.y) / 2);
    v.color = color;
    return v;
  };
  auto edge = [](float degrees) {
    Vec2 d(std::cos(degrees * math::kDeg2Rad), std::sin(degrees * math::kDeg2Rad));
    // Dividing by the larger component pushes the unit direction out to the square's edge: 45
    // degrees lands on (1, 1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  UiVertex centre = vertex({0, 0});
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    mesh.AddTriangle(tex, centre, vertex(edge(angles[i])), vertex(edge(angles[i + 1])));
  }
}

}  // namespace engine
