#pragma once
// Where the AudioModule's voices go: a sound device (SdlAudioBackend) or
// nowhere (SilentAudioBackend). The module keeps every voice's state itself
// (what plays, until when, at what gain), the same for both.
#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  // How a voice is heard: volume before distance, distance attenuation
  // (1 near, 0 at the maximum distance) and direction (degrees clockwise
  // from the listener's forward).
  struct Mix {
    float volume = 1;
    float attenuation = 1;
    float pan = 0;
    bool operator==(const Mix&) const = default;
  };

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void Start(uint64_t voice, const AudioClip& clip, bool loop, const Mix& mix) = 0;
  virtual void Update(uint64_t voice, const Mix& mix) = 0;
  virtual void Stop(uint64_t voice) = 0;
};

}  // namespace engine
