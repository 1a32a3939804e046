#pragma once
// The mouse pointer's picture. The window backend shows it as the system
// cursor; headless runs only record it. Setting the same picture again is
// free, so callers may set it every frame.
#include <cstdint>
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Both modes show the picture as the system cursor.
enum class CursorMode { Auto, ForceSoftware };
const EnumTable& EnumNames(CursorMode);

class Cursor {
 public:
  // hotspot: the pixel of the picture that points, from its top-left corner.
  // nullptr goes back to the system arrow.
  static void SetCursor(std::shared_ptr<Texture> texture, Vec2 hotspot, CursorMode mode = CursorMode::Auto);

  static const std::shared_ptr<Texture>& texture();
  static Vec2 hotspot();
  static CursorMode mode();
  // Counts real changes (another picture, a changed picture or another hot spot).
  static uint64_t changeCount();
};

}  // namespace engine
