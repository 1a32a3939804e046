#pragma once
// Collects the triangles of the widgets of one canvas into batches, in draw
// order: a new batch starts whenever the texture changes. Widgets hand it
// points in their own space; it maps them into canvas space, applies the
// widget's tint and cuts its triangles to the widget's clip rectangle.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiMeshBuilder {
 public:
  explicit UiMeshBuilder(std::vector<UiBatch>& batches) : batches_(batches) {}

  // For the widget about to add its triangles; `clip` (canvas space) may be
  // null.
  void Begin(const Mat4& toCanvas, Color tint, const Rect* clip = nullptr);
  // uv: u0, v0, u1, v1.
  void AddQuad(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, Vec4 uv, Color color);
  void AddTriangle(const std::shared_ptr<Texture>& texture, UiVertex a, UiVertex b, UiVertex c);

  static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

 private:
  UiBatch& BatchFor(const std::shared_ptr<Texture>& texture);
  UiVertex Map(UiVertex v) const;
  // The part of a triangle inside the clip as a fan of whole triangles: at
  // most five of them. Returns the number of vertices written.
  static constexpr int kMostClippedVertices = 15;
  int Clip(const UiVertex (&triangle)[3], UiVertex (&out)[kMostClippedVertices]) const;

  std::vector<UiBatch>& batches_;
  Mat4 toCanvas_{1};
  Color tint_ = Color::white();
  bool clipped_ = false;
  Rect clip_;
};

}  // namespace engine
