#pragma once
// The backend of headless runs: plays nothing. The module's voice list still
// says what would be heard.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  void Start(uint64_t, const AudioClip&, bool, const Mix&) override {}
  void Update(uint64_t, const Mix&) override {}
  void Stop(uint64_t) override {}
};

}  // namespace engine
