/*
 * Turns play and stop requests on a source into calls on the world's AudioModule, which holds the
 * voices; the source keeps only its settings and a flag for its warning. Starting a sound needs an
 * enabled source on an active object, while stopping works in any state, so that disabling or
 * destroying the source can end its voices. Without an audio module nothing sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

namespace {
AudioModule* Audio() { return World::instance().module<AudioModule>(); }
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("maxDistance", &AudioSource::maxDistance);
  t.field("spatialBlend", &AudioSource::spatialBlend);
  t.field("mixerGroup", &AudioSource::mixerGroup);
  t.method("Play", &AudioSource::Play);
  t.method("Stop", &AudioSource::Stop);
}

// Play and PlayOneShot share one flag, so a source warns once at most, for whichever was refused
// first.
bool AudioSource::Usable(const char* what) {
  if (isActiveAndEnabled()) return true;
  if (!warnedDisabled_) {
    warnedDisabled_ = true;
    Log::Warning("AudioSource on '" + gameObject()->name + "': " + what +
                 " refused: the source is disabled or its object inactive");
  }
  return false;
}

void AudioSource::Play() {
  if (!Usable("Play")) return;
  if (auto* m = Audio()) {
    // Comes before the empty check, so Play without a clip still ends the current one; false
    // leaves the one-shots sounding.
    m->Stop(*this, false);
    if (!clip.empty()) m->Start(*this, clip, false, 1);
  }
}

void AudioSource::Stop() {
  if (auto* m = Audio()) m->Stop(*this, true);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!Usable("PlayOneShot")) return;
  if (clipName.empty()) {
    Log::Warning("AudioSource on '" + gameObject()->name + "': PlayOneShot without a clip");
    return;
  }
  if (auto* m = Audio()) m->Start(*this, clipName, true, volumeScale);
}

bool AudioSource::isPlaying() const {
  auto* m = Audio();
  return m && m->IsPlaying(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
