#pragma once
// The frame's blended, unlit triangles (lines, particles, widgets) in the
// order they must be drawn, cut into as few draw calls as the texture units
// allow: a draw binds up to `slots` textures at once and every vertex names
// the one it samples, so a change of texture between items does not end a
// draw and the order stays exactly as given.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A vertex of the unlit pass.
struct StreamVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
  float slot = 0;  // which of its draw's textures it samples
};

struct StreamTexture {
  std::shared_ptr<Texture> texture;  // nullptr: white
  bool world = false;                // mipmapped and subject to the texture size limit
  bool operator==(const StreamTexture&) const = default;
};

// One draw call: consecutive vertices and the textures bound for them, slot by slot.
struct StreamDraw {
  std::vector<StreamTexture> textures;
  size_t first = 0;
  size_t count = 0;
};

class StreamBuilder {
 public:
  explicit StreamBuilder(int slots = 1) : slots_(std::max(slots, 1)) {}
  void SetSlots(int slots) { slots_ = std::max(slots, 1); }
  int slots() const { return slots_; }

  std::vector<StreamVertex> vertices;
  // The vertices from `firstVertex` to the end are drawn with `texture`.
  void Add(const std::shared_ptr<Texture>& texture, bool world, size_t firstVertex);
  const std::vector<StreamDraw>& draws() const { return draws_; }
  void Clear() {
    vertices.clear();
    draws_.clear();
  }

 private:
  int slots_;
  std::vector<StreamDraw> draws_;
};

}  // namespace engine
