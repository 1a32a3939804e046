/*
 * Creates textures in memory as four bytes per pixel, red, green, blue and alpha, with the bottom
 * row first. Images come from files through stb_image or are filled with a plain colour or a
 * vertical gradient. Each texture built from a size takes a new id from a shared counter.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/platform/Log.h"

// The decoder stays private to this file so that no other library's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include "stb_image.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};

// Clamps, then adds a half so the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void Put(std::vector<uint8_t>& px, size_t index, const Color& c) {
  px[index * 4 + 0] = ToByte(c.r);
  px[index * 4 + 1] = ToByte(c.g);
  px[index * 4 + 2] = ToByte(c.b);
  px[index * 4 + 3] = ToByte(c.a);
}
}  // namespace

// Negative sizes become 0 and give an empty pixel buffer. The factors are widened to size_t before
// multiplying, so large sizes don't overflow int.
Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      id_(g_nextTextureId++),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder return four channels whatever the file holds; `channels`
  // receives the file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("cannot read the image " + path + ": " + stbi_failure_reason());
    return nullptr;
  }
  auto tex = Create(w, h);
  // Files store the top row first; textures keep the bottom row first.
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // Row y lands in row h - 1 - y: with three rows, row 0 goes to row 2 and row 1 stays.
  for (int y = 0; y < h; ++y)
    std::memcpy(tex->pixels_.data() + static_cast<size_t>(h - 1 - y) * rowBytes, data + static_cast<size_t>(y) * rowBytes,
                rowBytes);
  stbi_image_free(data);
  // "a/tree.png" gives "tree". Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  std::string file = path.substr(path.find_last_of('/') + 1);
  tex->name = file.substr(0, file.find_last_of('.'));
  return tex;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = Solid(1, 1, Color::white());
    t->name = "White";
    return t;
  }();
  return white;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& color) {
  auto t = Create(width, height);
  const size_t n = static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_);
  for (size_t i = 0; i < n; ++i) Put(t->pixels_, i, color);
  return t;
}

std::shared_ptr<Texture> Texture::Gradient(int width, int height, const Color& bottom, const Color& top) {
  auto t = Create(width, height);
  for (int y = 0; y < t->height_; ++y) {
    // Runs from 0 at the bottom row to 1 at the top: row 2 of 5 gives 2 / 4 = 0.5. A single row
    // would divide by zero, so it takes the bottom colour.
    float k = t->height_ > 1 ? static_cast<float>(y) / static_cast<float>(t->height_ - 1) : 0.f;
    Color c(bottom.r + (top.r - bottom.r) * k, bottom.g + (top.g - bottom.g) * k, bottom.b + (top.b - bottom.b) * k,
            bottom.a + (top.a - bottom.a) * k);
    for (int x = 0; x < t->width_; ++x) Put(t->pixels_, static_cast<size_t>(y) * t->width_ + x, c);
  }
  return t;
}

}  // namespace engine
