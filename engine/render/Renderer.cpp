/*
 * Keeps each renderer's material in step with its public fields, and keeps the list of all
 * renderers. Fields can be written at any time without a setter, so Sync compares them with the
 * snapshot taken by Remember whenever the material is asked for. A change made while on a shared
 * material first detaches a private copy.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Renderer*>& registry() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

Renderer::Renderer() {
  registryIndex_ = registry().size();
  registry().push_back(this);
}

// Moves the last entry into the freed slot and corrects its index, which avoids a search but
// changes the order of all(). When this renderer is itself the last, the move does nothing and
// pop_back removes it.
Renderer::~Renderer() {
  auto& r = registry();
  r[registryIndex_] = r.back();
  r[registryIndex_]->registryIndex_ = registryIndex_;
  r.pop_back();
}

void Renderer::Awake() { Sync(); }

const std::vector<Renderer*>& Renderer::all() { return registry(); }

RenderStats& Renderer::mutableStats() {
  static RenderStats s;
  return s;
}

const RenderStats& Renderer::stats() { return mutableStats(); }

void Renderer::Remember() {
  applied_ = {color, texture.get(), textureOffset, textureScale, sharedMaterial};
}

void Renderer::Detach() {
  material_ = std::make_shared<Material>(*material_);
  material_->name += " (Instance)";
  ownsMaterial_ = true;
}

void Renderer::Sync() {
  if (!material_ || applied_.sharedMaterial != sharedMaterial) {
    bool fresh = true;
    if (sharedMaterial.empty()) {
      material_ = std::make_shared<Material>();
      ownsMaterial_ = true;
    } else {
      material_ = Material::Shared(sharedMaterial, &fresh);
      ownsMaterial_ = false;
    }
    // A renderer joining a material that is already set up leaves it as it is. Remember still
    // records its differing fields, so they don't count as a change on the next Sync.
    if (fresh) {
      material_->color = color;
      material_->texture = texture;
      material_->textureOffset = textureOffset;
      material_->textureScale = textureScale;
    }
    Remember();
    return;
  }
  const Applied& a = applied_;
  bool colorChanged = !(a.color == color), textureChanged = a.texture != texture.get(),
       offsetChanged = a.textureOffset != textureOffset, scaleChanged = a.textureScale != textureScale;
  if (!(colorChanged || textureChanged || offsetChanged || scaleChanged)) return;
  if (!ownsMaterial_) Detach();
  // Only the changed fields are written, so values set directly through material() survive a
  // change to another field.
  if (colorChanged) material_->color = color;
  if (textureChanged) material_->texture = texture;
  if (offsetChanged) material_->textureOffset = textureOffset;
  if (scaleChanged) material_->textureScale = textureScale;
  Remember();
}

Material& Renderer::material() {
  Sync();
  if (!ownsMaterial_) Detach();
  return *material_;
}

const std::shared_ptr<Material>& Renderer::activeMaterial() {
  Sync();
  return material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  ownsMaterial_ = false;
  // Without a new snapshot, earlier field edits would look like changes at the next Sync and
  // detach `m` at once.
  Remember();
}

}  // namespace engine
