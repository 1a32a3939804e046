#pragma once
// Plays voices on SDL2_mixer channels: Mix_Volume for the volume and
// Mix_SetPosition for distance and direction. The device is opened on the
// first sound; when there is none, it warns once and stays silent.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* name() const override { return failed_ ? "silent" : "SDL2_mixer"; }
  void Start(uint64_t voice, const AudioClip& clip, bool loop, const Mix& mix) override;
  void Update(uint64_t voice, const Mix& mix) override;
  void Stop(uint64_t voice) override;

  bool deviceOpen() const { return open_; }
  // Whether `voice` still has its channel (it may have ended on the device).
  bool HasChannel(uint64_t voice) const;

 private:
  bool Open();
  Mix_Chunk* Chunk(const AudioClip& clip);
  void Apply(int channel, const Mix& mix);

  bool open_ = false;
  bool failed_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr when unreadable
  std::unordered_map<uint64_t, int> channelOf_;
  std::vector<uint64_t> owner_;  // voice last started on each channel
};

}  // namespace engine
