/*
 * Gathers what a frame must draw and sorts it into batches. Collect walks the registered
 * renderers, whose Submit is handed this queue to fill, then picks the live particle systems. It
 * only appends, so Clear has to come before each new gathering. Opaque instances go straight into
 * their batch, while see-through ones wait in one flat list until TransparentBatches orders them
 * for a given camera.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderQueue::Clear() {
  batches_.clear();
  index_.clear();
  transparentKinds_.clear();
  transparentIndex_.clear();
  transparent_.clear();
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
  // An odd number of negative axes gives a negative determinant: scale (-1, 1, 1) is mirrored,
  // (-1, -1, 1) is only a rotation.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  // The flags pack the four switches into bits: an opaque, mirrored mesh that casts and receives
  // gives 1 + 2 + 8 = 11. The key holds raw pointers, which stay valid because the batch made for
  // it owns the mesh and texture.
  Key key{mesh.get(), material.texture.get(),
          (castShadows ? 1u : 0u) | (receiveShadows ? 2u : 0u) | (transparent ? 4u : 0u) | (mirrored ? 8u : 0u)};
  auto& index = transparent ? transparentIndex_ : index_;
  auto& batches = transparent ? transparentKinds_ : batches_;
  // batches.size() is the position the new batch is about to take, so an index and its vector must
  // be cleared together.
  auto [it, added] = index.try_emplace(key, batches.size());
  if (added) {
    MeshBatch b;
    b.mesh = mesh;
    b.texture = material.texture;
    b.castShadows = castShadows;
    b.receiveShadows = receiveShadows;
    b.transparent = transparent;
    b.mirrored = mirrored;
    batches.push_back(std::move(b));
  }
  const InstanceData instance{
      model, material.color,
      Vec4(material.textureScale.x, material.textureScale.y, material.textureOffset.x, material.textureOffset.y)};
  if (transparent) transparent_.push_back({key, it->second, instance});
  else batches_[it->second].instances.push_back(instance);
}

std::vector<MeshBatch> RenderQueue::TransparentBatches(const Vec3& eye, const Vec3& forward, bool orthographic) const {
  std::vector<std::pair<float, const SeeThrough*>> order;
  order.reserve(transparent_.size());
  for (const SeeThrough& t : transparent_) {
    const Vec3 at(t.instance.model[3]);
    // An orthographic camera sorts by depth along its view direction, a perspective one by
    // straight distance from the eye.
    order.emplace_back(orthographic ? glm::dot(at - eye, forward) : glm::length(at - eye), &t);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<MeshBatch> out;
  const SeeThrough* last = nullptr;
  for (const auto& [distance, t] : order) {
    // Only a run of equal keys shares a batch: the order A, A, B, A gives three batches, since
    // merging the last A would break the blending order.
    if (!last || !(last->key == t->key)) {
      out.push_back(transparentKinds_[t->kind]);
      out.back().instances.clear();
    }
    out.back().instances.push_back(t->instance);
    last = t;
  }
  return out;
}

size_t RenderQueue::instanceCount() const {
  size_t n = 0;
  for (auto& b : batches_) n += b.instances.size();
  return n + transparent_.size();
}

}  // namespace engine
