#pragma once
// The ears of the scene. Of the enabled listeners on active objects, the one
// on the main camera (tag "MainCamera") hears, else the first in scene order.
// Without one, every sound is silent. `volume` scales everything heard.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  // 0..1, for the whole process.
  static float volume() { return volume_; }
  static void setVolume(float v);

  // The listener that hears now, or nullptr.
  static AudioListener* active();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;


 private:
  static inline float volume_ = 1;
  static std::vector<AudioListener*>& enabledList();
};

}  // namespace engine
