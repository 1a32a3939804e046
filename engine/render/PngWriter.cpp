#include "engine/render/PngWriter.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

// The encoder stays private to this file so that no other library's copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include "stb_image_write.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<size_t>(height)) {
    Log::Error("cannot write " + path + ": the image is " + std::to_string(width) + "x" + std::to_string(height) +
               " but holds " + std::to_string(rgba.size()) + " bytes");
    return false;
  }
  std::string encoded;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // A negative stride walks the rows from the top of the image down.
  const uint8_t* top = rgba.data() + rowBytes * static_cast<size_t>(height - 1);
  if (!stbi_write_png_to_func(append, &encoded, width, height, 4, top, -static_cast<int>(rowBytes))) {
    Log::Error("cannot encode " + path + " as PNG");
    return false;
  }
  return Files::WriteAtomic(path, encoded);
}

}  // namespace engine
