/*
 * Fills in a material's texture from a sprite and keeps the process-wide table of shared
 * materials.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/render/Sprite.h"

namespace engine {

bool Material::SetTexture(const std::string& spriteName) {
  if (spriteName.empty()) {
    texture = nullptr;
    return true;
  }
  auto sprite = Sprite::Load(spriteName);
  if (!sprite) return false;
  // Reached only after a successful load, so a failed one leaves the previous texture in place.
  texture = sprite->texture();
  return true;
}

std::shared_ptr<Material> Material::Shared(const std::string& name, bool* created) {
  static std::map<std::string, std::shared_ptr<Material>> shared;
  // Indexing inserts a null pointer for an unknown name, which marks first use.
  auto& slot = shared[name];
  if (created) *created = !slot;
  if (!slot) {
    slot = std::make_shared<Material>();
    slot->name = name;
  }
  return slot;
}

}  // namespace engine
