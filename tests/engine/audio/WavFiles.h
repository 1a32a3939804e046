#pragma once
// Writes small WAV files for audio tests: a header with the given format and
// `seconds` of silence, optionally damaged.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

struct WavShape {
  float seconds = 0.5f;
  int rate = 22050;
  int channels = 1;
  int bits = 16;
  int format = 1;             // 1 = PCM
  const char* riff = "RIFF";
  bool withData = true;
  int claimExtraBytes = 0;    // the data chunk says it holds this much more than the file has
};

inline void WriteWav(const std::string& path, const WavShape& s = {}) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); };
  const uint32_t block = static_cast<uint32_t>(s.channels * s.bits / 8);
  const uint32_t bytes = static_cast<uint32_t>(s.seconds * s.rate) * block;
  out.write(s.riff, 4);
  u32(36 + bytes);
  out.write("WAVE", 4);
  out.write("LIST", 4);  // a chunk to skip before the format
  u32(3);
  out.write("abc\0", 4);  // odd size: padded
  out.write("fmt ", 4);
  u32(16);
  u16(static_cast<uint16_t>(s.format));
  u16(static_cast<uint16_t>(s.channels));
  u32(static_cast<uint32_t>(s.rate));
  u32(static_cast<uint32_t>(s.rate) * block);
  u16(static_cast<uint16_t>(block));
  u16(static_cast<uint16_t>(s.bits));
  if (!s.withData) return;
  out.write("data", 4);
  u32(bytes + s.claimExtraBytes);
  for (uint32_t i = 0; i < bytes; ++i) out.put(0);
}
