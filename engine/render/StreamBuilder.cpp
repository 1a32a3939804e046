/*
 * Assigns newly appended vertices to a texture slot of the last draw, or starts a new draw when
 * its slots are full. Call Add after appending each item's vertices, before the next item's.
 */
#include "engine/render/StreamBuilder.h"

#include <algorithm>

namespace engine {

void StreamBuilder::Add(const std::shared_ptr<Texture>& texture, bool world, size_t firstVertex) {
  if (firstVertex >= vertices.size()) return;
  const StreamTexture key{texture, world};
  size_t slot = 0;
  StreamDraw* draw = draws_.empty() ? nullptr : &draws_.back();
  if (draw) {
    auto it = std::find(draw->textures.begin(), draw->textures.end(), key);
    // When the key isn't found, this equals the texture count, which is the slot push_back then
    // fills.
    slot = static_cast<size_t>(it - draw->textures.begin());
    if (it == draw->textures.end()) {
      if (draw->textures.size() < static_cast<size_t>(slots_)) draw->textures.push_back(key);
      else draw = nullptr;
    }
  }
  if (!draw) {
    draws_.push_back({{key}, firstVertex, 0});
    draw = &draws_.back();
    slot = 0;
  }
  for (size_t i = firstVertex; i < vertices.size(); ++i) vertices[i].slot = static_cast<float>(slot);
  draw->count = vertices.size() - draw->first;
}

}  // namespace engine
