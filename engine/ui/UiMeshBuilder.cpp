#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>

namespace engine {

void UiMeshBuilder::Begin(const Mat4& toCanvas, Color tint, const Rect* clip) {
  toCanvas_ = toCanvas;
  tint_ = tint;
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

UiBatch& UiMeshBuilder::BatchFor(const std::shared_ptr<Texture>& texture) {
  if (batches_.empty() || batches_.back().texture != texture) batches_.push_back(UiBatch{texture, {}});
  return batches_.back();
}

UiVertex UiMeshBuilder::Map(UiVertex v) const {
  v.position = Vec2(toCanvas_ * Vec4(v.position, 0, 1));
  v.color = Multiply(v.color, tint_);
  return v;
}

namespace {

UiVertex LerpVertex(const UiVertex& a, const UiVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
          {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
           a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t}};
}

// Keeps the part of a convex polygon on the inner side of one edge of the
// clip: where axis `axis` of the position is >= limit (sign 1) or <= limit
// (sign -1). Positions, uvs and colours are cut in proportion.
int CutPolygon(const UiVertex* in, int count, UiVertex* out, int axis, float limit, float sign) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const UiVertex& a = in[i];
    const UiVertex& b = in[(i + 1) % count];
    const float da = (a.position[axis] - limit) * sign, db = (b.position[axis] - limit) * sign;
    if (da >= 0) out[n++] = a;
    if ((da >= 0) != (db >= 0)) out[n++] = LerpVertex(a, b, da / (da - db));
  }
  return n;
}

}  // namespace

int UiMeshBuilder::Clip(const UiVertex (&triangle)[3], UiVertex (&out)[kMostClippedVertices]) const {
  const Vec2 lo = clip_.min(), hi = clip_.max();
  bool inside = true;
  for (const UiVertex& v : triangle) {
    inside = inside && v.position.x >= lo.x && v.position.y >= lo.y && v.position.x <= hi.x && v.position.y <= hi.y;
  }
  if (inside) {
    std::copy(triangle, triangle + 3, out);
    return 3;
  }
  // A triangle cut by four edges has at most seven corners.
  UiVertex a[8], b[8];
  std::copy(triangle, triangle + 3, a);
  int n = CutPolygon(a, 3, b, 0, lo.x, 1);
  n = CutPolygon(b, n, a, 0, hi.x, -1);
  n = CutPolygon(a, n, b, 1, lo.y, 1);
  n = CutPolygon(b, n, a, 1, hi.y, -1);
  int count = 0;
  for (int i = 1; i + 1 < n; ++i) {
    out[count++] = a[0];
    out[count++] = a[i];
    out[count++] = a[i + 1];
  }
  return count;
}

void UiMeshBuilder::AddTriangle(const std::shared_ptr<Texture>& texture, UiVertex a, UiVertex b, UiVertex c) {
  const UiVertex mapped[3] = {Map(a), Map(b), Map(c)};
  if (clipped_) {
    // Nothing of a widget outside its clip reaches the batches.
    UiVertex kept[kMostClippedVertices];
    const int count = Clip(mapped, kept);
    if (count == 0) return;
    auto& batch = BatchFor(texture).vertices;
    batch.insert(batch.end(), kept, kept + count);
    return;
  }
  auto& batch = BatchFor(texture).vertices;
  batch.insert(batch.end(), mapped, mapped + 3);
}

void UiMeshBuilder::AddQuad(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, Vec4 uv, Color color) {
  UiVertex bl{min, {uv.x, uv.y}, color}, tl{{min.x, max.y}, {uv.x, uv.w}, color};
  UiVertex tr{max, {uv.z, uv.w}, color}, br{{max.x, min.y}, {uv.z, uv.y}, color};
  AddTriangle(texture, bl, tl, tr);
  AddTriangle(texture, bl, tr, br);
}

}  // namespace engine
