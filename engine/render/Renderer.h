#pragma once
// Base of the components that draw something (MeshRenderer, LineRenderer):
// the material fields written in data, the per-renderer material instance,
// and the renderer switch, which is the component's enabled flag.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderQueue;

class Renderer : public Component {
 public:
  // The material as data gives it. Changing one of these at run time (code or
  // an animation curve) changes this renderer's material too.
  Color color = Color::white();
  std::shared_ptr<Texture> texture;  // a sprite name in data
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  bool castShadows = true;
  bool receiveShadows = true;
  // When set, renderers naming the same material share one; the first
  // renderer to use the name (at its Awake, so in scene order) sets it up
  // from its own fields.
  std::string sharedMaterial;

  ~Renderer() override;
  void Awake() override;

  // This renderer's own material, to change at run time. A renderer on a
  // shared material gets a copy first, so the others keep theirs.
  Material& material();
  // The material it draws with: its own or the shared one.
  const std::shared_ptr<Material>& activeMaterial();
  // Draws with `m` from now on, shared with whoever else holds it; nullptr
  // goes back to a material made from the fields.
  void SetSharedMaterial(std::shared_ptr<Material> m);

  // Adds what it draws this frame to the queue.
  virtual void Submit(RenderQueue& queue) = 0;

  // Every renderer in existence (templates and inactive objects included).
  static const std::vector<Renderer*>& all();
  static const RenderStats& stats();

 protected:
  Renderer();
  template <class T>
  static void ReflectMaterialFields(TypeBuilder<T>& t) {
    t.field("color", &T::color);
    t.field("texture", &T::texture);
    t.field("textureOffset", &T::textureOffset);
    t.field("textureScale", &T::textureScale);
    t.field("castShadows", &T::castShadows);
    t.field("receiveShadows", &T::receiveShadows);
    t.field("sharedMaterial", &T::sharedMaterial);
  }

 private:
  friend class RenderModule;
  struct Applied {
    Color color;
    const Texture* texture = nullptr;
    Vec2 textureOffset, textureScale;
    std::string sharedMaterial;
  };
  void Sync();
  void Remember();
  void Detach();
  static RenderStats& mutableStats();

  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  Applied applied_;
  size_t registryIndex_ = 0;
};

}  // namespace engine
