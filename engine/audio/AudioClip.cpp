/*
 * Turns a clip name into a shared clip by walking the chunks of a WAV file up to its data chunk;
 * the samples themselves are not read here. Find is the way in by name: it checks the name, has
 * ReadHeader parse the file, and logs a LoadError instead of passing it on. Its result, good or
 * null, stays in a static cache keyed by full path.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Assembles little-endian bytes one at a time, so neither host byte order nor alignment matters.
// The top byte is widened first because shifting an int of 128 or more left by 24 would not fit an
// int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip AudioClip::ReadHeader(const std::string& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path + ": cannot read file");
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);

  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    throw LoadError(path + ": not a WAV file (no RIFF/WAVE header)");

  AudioClip clip;
  clip.name_ = std::move(name);
  clip.path_ = path;
  bool haveFormat = false;
  uint32_t byteRate = 0;
  uint64_t pos = 12;
  // A chunk needs its whole 8-byte head inside the file. Positions are 64-bit, so a huge 32-bit
  // chunk size ends the loop instead of wrapping round.
  while (pos + 8 <= fileSize) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    const std::string id(reinterpret_cast<char*>(head), 4);
    const uint64_t size = U32(head + 4);
    const uint64_t body = pos + 8;
    if (id == "fmt ") {
      unsigned char f[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16))
        throw LoadError(path + ": fmt: the format chunk is too short");
      const uint16_t format = U16(f);
      if (format != 1 && format != 3 && format != 0xFFFE)
        throw LoadError(path + ": fmt: unsupported sample format " + std::to_string(format) +
                        " (PCM or float expected)");
      clip.channels_ = U16(f + 2);
      clip.sampleRate_ = static_cast<int>(U32(f + 4));
      byteRate = U32(f + 8);
      clip.bitsPerSample_ = U16(f + 14);
      if (clip.channels_ == 0 || clip.sampleRate_ == 0 || byteRate == 0)
        throw LoadError(path + ": fmt: zero channels, rate or byte rate");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw LoadError(path + ": data: the data chunk comes before the format chunk");
      // The loop condition keeps body within fileSize, so the subtraction cannot wrap.
      const uint64_t bytes = std::min<uint64_t>(size, fileSize - body);  // a cut file plays what it has
      // 88200 bytes at 176400 bytes per second give 0.5 s.
      clip.length_ = static_cast<float>(static_cast<double>(bytes) / byteRate);
      return clip;
    }
    // Chunks are padded to even length: a body at 100 with size 5 puts the next head at 106.
    pos = body + size + (size & 1);
  }
  throw LoadError(path + (haveFormat ? ": no data chunk" : ": no fmt chunk"));
}

std::shared_ptr<const AudioClip> AudioClip::Find(const std::string& name) {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  const std::string path = Files::contentPath() + "/sounds/" + name + ".wav";
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
    Log::Error(path + ": bad clip name \"" + name + "\"");
  } else {
    try {
      clip = std::make_shared<const AudioClip>(ReadHeader(path, name));
    } catch (const LoadError& e) {
      Log::Error(e.what());
    }
  }
  // Failures are cached as null too, which keeps a bad name from being read and logged again on
  // each call.
  cache.emplace(path, clip);
  return clip;
}

}  // namespace engine
