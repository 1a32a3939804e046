#pragma once
// How a renderer's surface looks: a colour that tints an optional texture,
// and the texture's offset and scale. Each renderer draws with its own
// instance unless it names a shared material; shared materials live for the
// process, like templates.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  Color color = Color::white();
  std::shared_ptr<Texture> texture;  // nullptr: plain colour
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  std::string name;

  // Takes the texture of the sprite `spriteName` from content/sprites; an
  // empty name clears it. False (with an Error log) when there is no such sprite.
  bool SetTexture(const std::string& spriteName);

  // The shared material called `name`, made (white, untextured) on first use;
  // `created` tells whether this call made it.
  static std::shared_ptr<Material> Shared(const std::string& name, bool* created = nullptr);
};

}  // namespace engine
