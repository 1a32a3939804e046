#pragma once
// Keeps every voice that plays (a source's clip or a one-shot), mixes it
// (source volume, mixer group, listener volume, distance roll-off) and hands
// it to the backend: SDL2_mixer in windowed runs, silent in headless ones.
// The voice list is the same in both, so tests read what would be heard.
// Voices end by the clip length of their WAV header, in real time; gains
// follow positions and volumes at the end of every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioSource;
struct RuntimeOptions;

class AudioModule : public Module {
 public:
  struct Voice {
    uint64_t id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool oneShot = false;
    float volumeScale = 1;  // PlayOneShot's scale
    double startTime = 0;   // unscaled seconds
    double endTime = 0;     // unscaled seconds; infinity when looping
    float gain = 0;         // what is heard, 0..1
    AudioBackend::Mix mix;
  };

  explicit AudioModule(const RuntimeOptions& options);
  explicit AudioModule(std::unique_ptr<AudioBackend> backend);
  ~AudioModule() override;

  const char* name() const override { return "audio"; }
  void EndFrame() override;

  // Starts `clipName` on `source`; false when the clip cannot be read.
  bool Start(AudioSource& source, const std::string& clipName, bool oneShot, float volumeScale);
  // Stops the source's clip, and its one-shots too with `oneShots`.
  void Stop(const AudioSource& source, bool oneShots);
  bool IsPlaying(const AudioSource& source) const;

  // Voices that still sound now.
  std::vector<const Voice*> voices() const;
  std::vector<const Voice*> VoicesOf(const AudioSource& source) const;
  AudioBackend& backend() { return *backend_; }

 private:
  bool Ended(const Voice& v) const;
  void MixVoice(Voice& v);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  uint64_t nextId_ = 1;
  bool warnedNoListener_ = false;
};

}  // namespace engine
