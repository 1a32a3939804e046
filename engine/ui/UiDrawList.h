#pragma once
// What the widget layer hands the renderer each frame: per canvas, batches of
// textured, coloured triangles. Overlay canvases are in screen pixels (origin
// bottom-left); world-space canvases carry the matrix from canvas units to the world.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

struct UiBatch {
  std::shared_ptr<Texture> texture;  // nullptr: plain colour
  std::vector<UiVertex> vertices;    // triangles, three vertices each
};

struct UiCanvasDraw {
  int sortOrder = 0;
  bool worldSpace = false;
  Mat4 worldMatrix{1};  // world-space canvases only
  std::vector<UiBatch> batches;
};

// Filled by the widget module during Render (it runs before the renderer).
class UiDrawList {
 public:
  static std::vector<UiCanvasDraw>& current();
};

}  // namespace engine
