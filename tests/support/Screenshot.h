#pragma once
// Runs the game program in a real window and reads its last picture, for the
// screenshot tests (their targets define FRONTLINE_BINARY).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "support/TempFolder.h"

struct Rgb {
  int r, g, b;
};

// The pixel at column x, row yFromTop.
inline Rgb At(const engine::Texture& t, int x, int yFromTop) {
  int y = t.height() - 1 - yFromTop;  // rows are stored bottom first
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
  return {p[0], p[1], p[2]};
}

// Runs scene `scene` (a build index or a name) in a window of width x
// height (1280 x 720 unless given) for `frames` frames with the input script
// `input` (none when empty) and the further program options `extra`, keeping
// its files in `dir`; nullptr when the program fails.
inline std::shared_ptr<engine::Texture> Shot(const TempFolder& dir, const std::string& scene, int frames,
                                             const std::string& input, int width = 1280, int height = 720,
                                             const std::string& extra = "") {
  std::string cmd = std::string(FRONTLINE_BINARY) + " --scene " + scene +
                    " --width " + std::to_string(width) + " --height " + std::to_string(height) +
                    " --frames " + std::to_string(frames) + " --data-dir " + dir.path() + " --screenshot " +
                    (dir / "shot.png") + (extra.empty() ? "" : " " + extra);
  if (!input.empty()) {
    std::ofstream(dir / "input.txt") << input;
    cmd += " --input " + (dir / "input.txt");
  }
  cmd += " > " + (dir / "out.txt") + " 2>&1";
  if (std::system(cmd.c_str()) != 0) return nullptr;
  return engine::Texture::Load(dir / "shot.png");
}
inline std::shared_ptr<engine::Texture> Shot(const TempFolder& dir, int scene, int frames, const std::string& input,
                                             int width = 1280, int height = 720) {
  return Shot(dir, std::to_string(scene), frames, input, width, height);
}
