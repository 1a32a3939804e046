#pragma once
// A CPU-side RGBA8 image. The GL backend uploads it on first use and again
// whenever `version` changes; the headless backend never does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height);
  static std::shared_ptr<Texture> Create(int width, int height) { return std::make_shared<Texture>(width, height); }
  // Loads a PNG (or any image stb_image reads); nullptr and an Error log on failure.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // A 1x1 white texture shared by untextured draws.
  static const std::shared_ptr<Texture>& White();
  // Generated images: one colour, or a vertical blend from the bottom row to the top row.
  static std::shared_ptr<Texture> Solid(int width, int height, const Color& color);
  static std::shared_ptr<Texture> Gradient(int width, int height, const Color& bottom, const Color& top);

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  std::vector<uint8_t>& pixels() { return pixels_; }  // width * height * 4, row 0 at the bottom
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void MarkChanged() { ++version_; }
  bool linearFilter = true;
  bool repeat = false;
  std::string name;

 private:
  int width_, height_;
  uint64_t id_;
  uint32_t version_ = 1;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
