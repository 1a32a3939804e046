/*
 * Holds a list of points and turns it into a flat ribbon of triangles facing a given viewer.
 * Submit only queues a pointer to the renderer; BuildStrip makes the vertices from the points,
 * transform and material as they are when it is called.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"

namespace engine {

// A negative count is clamped before the cast, which would otherwise turn it into a huge size.
void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0)); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on \"" + gameObject()->name + "\": SetPosition index " + std::to_string(index) +
               " is out of range (" + std::to_string(positionCount()) + " points)");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0);
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::Submit(RenderQueue& queue) {
  if (positions.size() >= 2) queue.AddLine(this);
}

void LineRenderer::BuildStrip(const Vec3& eye, const Vec3& viewDirection, bool orthographic,
                              std::vector<StreamVertex>& out) {
  const size_t n = positions.size();
  if (n < 2) return;
  std::vector<Vec3> p(positions);
  if (!useWorldSpace) {
    Mat4 m = transform()->localToWorldMatrix();
    for (Vec3& v : p) v = Vec3(m * Vec4(v, 1));
  }
  // Repeating the first point closes the loop: A, B, C becomes A, B, C, A, which gives three
  // segments.
  if (loop) p.push_back(p.front());
  const Material& mat = *activeMaterial();
  const float half = width * 0.5f;
  std::vector<Vec3> left(p.size()), right(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    // Open ends use the point itself as the absent neighbour. In the loop A, B, C, A both copies
    // of A get C and B as neighbours, so their edges coincide and the seam closes.
    Vec3 prev = i > 0 ? p[i - 1] : (loop ? p[p.size() - 2] : p[i]);
    Vec3 next = i + 1 < p.size() ? p[i + 1] : (loop ? p[1] : p[i]);
    Vec3 tangent = math::Normalized(next - prev);
    Vec3 toViewer = orthographic ? -viewDirection : math::Normalized(eye - p[i]);
    Vec3 side = math::Normalized(glm::cross(tangent, toViewer));
    left[i] = p[i] - side * half;
    right[i] = p[i] + side * half;
  }
  const float count = static_cast<float>(p.size() - 1);
  auto uv = [&](float u, float v) { return Vec2(u, v) * mat.textureScale + mat.textureOffset; };
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    // u advances by point, not by distance: three points get 0, 0.5 and 1 however far apart they
    // lie.
    float u0 = static_cast<float>(i) / count, u1 = static_cast<float>(i + 1) / count;
    StreamVertex a{left[i], uv(u0, 0), mat.color}, b{right[i], uv(u0, 1), mat.color};
    StreamVertex c{left[i + 1], uv(u1, 0), mat.color}, d{right[i + 1], uv(u1, 1), mat.color};
    out.insert(out.end(), {a, c, d, a, d, b});
  }
}

ENGINE_REGISTER_COMPONENT(LineRenderer);

}  // namespace engine
