/*
 * Tracks the playing voices and keeps the backend in step with them. Start mixes a voice, hands it
 * to the backend and stores it; EndFrame then drops the voices that have ended and remixes the
 * rest from the current source, listener and mixer values. Whether a voice has ended is decided
 * here from unscaled time and the clip's length, without asking the backend.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_MODULE(AudioModule, 40, [](const RuntimeOptions& o) { return std::make_unique<AudioModule>(o); });

namespace {
std::unique_ptr<AudioBackend> BackendFor(const RuntimeOptions& o) {
  if (o.headless) return std::make_unique<SilentAudioBackend>();
  return std::make_unique<SdlAudioBackend>();
}
}  // namespace

AudioModule::AudioModule(const RuntimeOptions& options) : backend_(BackendFor(options)) {}
AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioModule::~AudioModule() {
  for (auto& v : voices_) backend_->Stop(v.id);
}

// A voice also ends when its source handle no longer holds a source, even if it loops.
bool AudioModule::Ended(const Voice& v) const {
  return !v.source || (!v.loop && Time::unscaledTimeAsDouble() >= v.endTime);
}

// Dereferences the source, so call it only for a voice whose source is still there; EndFrame
// removes ended voices first for this reason.
void AudioModule::MixVoice(Voice& v) {
  const AudioSource& s = *v.source.get();
  AudioBackend::Mix mix;
  mix.volume = std::clamp(s.volume, 0.f, 1.f) * std::clamp(v.volumeScale, 0.f, 1.f) *
               AudioMixer::GroupGain(s.mixerGroup) * AudioListener::volume();
  AudioListener* listener = AudioListener::active();
  if (!listener) {
    if (!warnedNoListener_) {
      warnedNoListener_ = true;
      Log::Warning("audio: no enabled AudioListener; sounds are silent");
    }
    mix.attenuation = 0;
  } else {
    const Vec3 offset = s.transform()->position() - listener->transform()->position();
    const float distance = glm::length(offset);
    const float rolloff =
        s.maxDistance > 0 ? std::clamp(1 - distance / s.maxDistance, 0.f, 1.f) : (distance > 0 ? 0.f : 1.f);
    const float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
    // Blend 0 ignores distance and 1 applies it fully: distance 5 of 20 gives rolloff 0.75, and
    // blend 0.5 makes that 0.875.
    mix.attenuation = 1 + blend * (rolloff - 1);
    // A source practically on top of the listener has no usable direction, so pan stays 0.
    if (blend > 0 && distance > 1e-4f) {
      const Vec3 local = listener->transform()->InverseTransformDirection(offset);
      float angle = std::atan2(local.x, local.z) * math::kRad2Deg;
      // atan2 yields -180 to 180; adding 360 to negatives turns -90 into 270.
      mix.pan = angle < 0 ? angle + 360 : angle;
    }
  }
  v.mix = mix;
  v.gain = mix.volume * mix.attenuation;
}

bool AudioModule::Start(AudioSource& source, const std::string& clipName, bool oneShot, float volumeScale) {
  auto clip = AudioClip::Find(clipName);
  if (!clip) return false;
  Voice v;
  v.id = nextId_++;
  v.source = &source;
  v.clip = clip;
  v.loop = !oneShot && source.loop;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  v.startTime = Time::unscaledTimeAsDouble();
  // An infinite end time means a looping voice never runs out by the clock.
  v.endTime = v.loop ? std::numeric_limits<double>::infinity() : v.startTime + clip->length();
  // Mixed before the backend starts it, so the first sound already has the right level and pan.
  MixVoice(v);
  backend_->Start(v.id, *clip, v.loop, v.mix);
  voices_.push_back(std::move(v));
  return true;
}

void AudioModule::Stop(const AudioSource& source, bool oneShots) {
  std::erase_if(voices_, [&](const Voice& v) {
    // One-shots survive unless the caller asks for them as well.
    if (v.source.raw() != &source || (v.oneShot && !oneShots)) return false;
    backend_->Stop(v.id);
    return true;
  });
}

bool AudioModule::IsPlaying(const AudioSource& source) const {
  for (auto& v : voices_)
    if (v.source.raw() == &source && !v.oneShot && !Ended(v)) return true;
  return false;
}

std::vector<const AudioModule::Voice*> AudioModule::voices() const {
  std::vector<const Voice*> out;
  for (auto& v : voices_)
    if (!Ended(v)) out.push_back(&v);
  return out;
}

std::vector<const AudioModule::Voice*> AudioModule::VoicesOf(const AudioSource& source) const {
  std::vector<const Voice*> out;
  for (auto& v : voices_)
    if (v.source.raw() == &source && !Ended(v)) out.push_back(&v);
  return out;
}

void AudioModule::EndFrame() {
  std::erase_if(voices_, [&](const Voice& v) {
    if (!Ended(v)) return false;
    backend_->Stop(v.id);
    return true;
  });
  for (auto& v : voices_) {
    const AudioBackend::Mix before = v.mix;
    MixVoice(v);
    // The backend hears only of mixes that changed.
    if (!(v.mix == before)) backend_->Update(v.id, v.mix);
  }
}

}  // namespace engine
