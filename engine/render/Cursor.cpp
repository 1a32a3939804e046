/*
 * Keeps the current pointer picture in one shared state and counts its changes, so a reader can
 * watch for a new changeCount instead of comparing pictures.
 */
#include "engine/render/Cursor.h"

namespace engine {

namespace {
struct CursorState {
  std::shared_ptr<Texture> texture;
  uint32_t textureVersion = 0;
  Vec2 hotspot{0, 0};
  CursorMode mode = CursorMode::Auto;
  uint64_t changes = 0;
};

CursorState& state() {
  static CursorState s;
  return s;
}
}  // namespace

const EnumTable& EnumNames(CursorMode) {
  static const EnumTable t{{"Auto", 0}, {"ForceSoftware", 1}};
  return t;
}

void Cursor::SetCursor(std::shared_ptr<Texture> texture, Vec2 hotspot, CursorMode mode) {
  CursorState& s = state();
  uint32_t version = texture ? texture->version() : 0;
  // The version catches a texture changed in place: its pointer is the same, yet the change must
  // be counted.
  if (s.texture == texture && s.textureVersion == version && s.hotspot == hotspot && s.mode == mode) return;
  s.texture = std::move(texture);
  s.textureVersion = version;
  s.hotspot = hotspot;
  s.mode = mode;
  ++s.changes;
}

const std::shared_ptr<Texture>& Cursor::texture() { return state().texture; }
Vec2 Cursor::hotspot() { return state().hotspot; }
CursorMode Cursor::mode() { return state().mode; }
uint64_t Cursor::changeCount() { return state().changes; }

}  // namespace engine
