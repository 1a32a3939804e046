#pragma once
// Writes RGBA images as PNG files (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds width * height pixels, bottom row first, as textures do.
  // Written through Files::WriteAtomic; false (with an Error log) on failure.
  static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
