/*
 * Keeps a process-wide list of enabled listeners, filled and emptied by the component callbacks,
 * and picks from it the one that hears.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener);

std::vector<AudioListener*>& AudioListener::enabledList() {
  static std::vector<AudioListener*> list;
  return list;
}

void AudioListener::setVolume(float v) { volume_ = std::clamp(v, 0.f, 1.f); }

void AudioListener::OnEnable() {
  auto& l = enabledList();
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void AudioListener::OnDisable() { std::erase(enabledList(), this); }
// Leaves no dangling pointer in the list; erasing an absent entry does nothing.
void AudioListener::OnDestroy() { std::erase(enabledList(), this); }

AudioListener* AudioListener::active() {
  AudioListener* first = nullptr;
  for (AudioListener* l : enabledList()) {
    if (!l->isActiveAndEnabled()) continue;
    if (l->gameObject()->CompareTag("MainCamera")) return l;
    // Without a tagged listener the lowest sequence wins, whatever the order of enabling.
    if (!first || l->gameObject()->sequence() < first->gameObject()->sequence()) first = l;
  }
  return first;
}

}  // namespace engine
