/*
 * Hands the queue the shared primitive mesh with the active material, world matrix and shadow
 * switches on each submit.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"

namespace engine {

void MeshRenderer::Submit(RenderQueue& queue) {
  queue.AddMesh(Mesh::Primitive(mesh), *activeMaterial(), transform()->localToWorldMatrix(), castShadows,
                receiveShadows);
}

ENGINE_REGISTER_COMPONENT(MeshRenderer);

}  // namespace engine
