#pragma once
// A flat strip through a list of points, turned to face the camera, drawn
// unlit in the material colour. Points are in world space, or in the
// object's own space when useWorldSpace is off.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct StreamVertex;

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float width = 0.1f;
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; extra ones are dropped.
  void setPositionCount(int count);
  // Out-of-range indexes are reported and ignored.
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { positions = points; }

  void Submit(RenderQueue& queue) override;
  // Triangles of the strip facing a viewer at `eye` (perspective) or looking
  // along `viewDirection` (orthographic: eye unused), in world space.
  void BuildStrip(const Vec3& eye, const Vec3& viewDirection, bool orthographic, std::vector<StreamVertex>& out);

  static void Reflect(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions);
    t.field("width", &LineRenderer::width);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
    ReflectMaterialFields(t);
  }
};

}  // namespace engine
