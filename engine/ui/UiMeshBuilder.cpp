#include "engine/ui/UiMeshBuilder.h"

namespace engine {

void UiMeshBuilder::Begin(const Mat4& toCanvas, Color tint) {
  toCanvas_ = toCanvas;
  tint_ = tint;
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

void UiMeshBuilder::AddTriangle(const std::shared_ptr<Texture>& texture, UiVertex a, UiVertex b, UiVertex c) {
  auto& batch = BatchFor(texture).vertices;
  batch.push_back(Map(a));
  batch.push_back(Map(b));
  batch.push_back(Map(c));
}

void UiMeshBuilder::AddQuad(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, Vec4 uv, Color color) {
  UiVertex bl{min, {uv.x, uv.y}, color}, tl{{min.x, max.y}, {uv.x, uv.w}, color};
  UiVertex tr{max, {uv.z, uv.w}, color}, br{{max.x, min.y}, {uv.z, uv.y}, color};
  AddTriangle(texture, bl, tl, tr);
  AddTriangle(texture, bl, tr, br);
}

}  // namespace engine
