#include "engine/render/RenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderQueue::Clear() {
  batches_.clear();
  index_.clear();
  lines_.clear();
  particleSystems_.clear();
}

void RenderQueue::Collect() {
  for (Renderer* r : Renderer::all())
    if (r->isActiveAndEnabled() && !r->gameObject()->isTemplate()) r->Submit(*this);
  for (const ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    if (ps->enabled() && ps->particleCount() > 0) particleSystems_.push_back(ps);
}

void RenderQueue::AddMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Mat4& model,
                          bool castShadows, bool receiveShadows) {
  if (!mesh) return;
  const bool transparent = material.color.a < 1.f;
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  Key key{mesh.get(), material.texture.get(),
          (castShadows ? 1u : 0u) | (receiveShadows ? 2u : 0u) | (transparent ? 4u : 0u) | (mirrored ? 8u : 0u)};
  auto [it, added] = index_.try_emplace(key, batches_.size());
  if (added) {
    MeshBatch b;
    b.mesh = mesh;
    b.texture = material.texture;
    b.castShadows = castShadows;
    b.receiveShadows = receiveShadows;
    b.transparent = transparent;
    b.mirrored = mirrored;
    batches_.push_back(std::move(b));
  }
  batches_[it->second].instances.push_back(
      {model, material.color,
       Vec4(material.textureScale.x, material.textureScale.y, material.textureOffset.x, material.textureOffset.y)});
}

size_t RenderQueue::instanceCount() const {
  size_t n = 0;
  for (auto& b : batches_) n += b.instances.size();
  return n;
}

}  // namespace engine
