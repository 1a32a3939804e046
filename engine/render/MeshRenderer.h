#pragma once
// Draws one of the built-in meshes with the object's transform, lit by the
// scene's directional light. Renderers with the same mesh, texture and
// shadow switches are drawn together in one call, whatever their colours.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  PrimitiveType mesh = PrimitiveType::Cube;

  void Submit(RenderQueue& queue) override;

  static void Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    ReflectMaterialFields(t);
  }
};

}  // namespace engine
