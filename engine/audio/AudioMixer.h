#pragma once
// The mixer: named groups that sources play through ("Master", with "Sound"
// and "Music" under it), each with a volume in decibels, some of them
// exposed by parameter name ("AudioVol" on Sound, "MusicVol" on Music).
// Read once per process from content/audio_mixer.json when that file
// exists, else built in; the values live for the process.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class AudioMixer {
 public:
  struct Group {
    std::string name;
    std::string parent;     // "" only for the first group, the root
    std::string parameter;  // exposed parameter name, or ""
    float volume = 0;       // dB
    static void Reflect(TypeBuilder<Group>& t);
  };

  static constexpr float kMinDecibels = -80;
  static constexpr float kMaxDecibels = 0;

  // Sets an exposed parameter, clamped to -80..0 dB. False (with one warning
  // per name) when no group exposes it.
  static bool SetFloat(std::string_view parameter, float decibels);
  // False, leaving `decibels` as it was, when no group exposes it.
  static bool GetFloat(std::string_view parameter, float& decibels);
  // The linear gain 10^(dB/20) of a group times that of each group above it.
  // "" is the root group; an unknown name counts as the root, with one warning.
  static float GroupGain(std::string_view group);
  static float DecibelsToGain(float decibels);
  static const std::vector<Group>& groups();
  // Reads groups from JSON ({"groups": [...]}); throws LoadError naming `file`.
  static std::vector<Group> Parse(const Json& j, const std::string& file);
};

}  // namespace engine
