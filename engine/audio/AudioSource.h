#pragma once
// Plays clips of content/sounds at its object's position. Volume, distance,
// spatial blend and mixer group are read every frame while a clip plays;
// `loop` and `clip` when it starts. A sound plays in real time, so it goes
// on while the game's time scale is 0.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;        // content/sounds/NAME.wav
  float volume = 1;        // 0..1
  bool loop = false;
  bool playOnAwake = true; // plays `clip` whenever the source is enabled
  // Heard at full volume at the listener, falling linearly to nothing here.
  float maxDistance = 500;
  // 0: heard the same everywhere; 1: fully by distance and direction.
  float spatialBlend = 0;
  std::string mixerGroup;  // "" is the mixer's root group

  // Starts `clip` from the beginning, in place of the clip playing.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays `clipName` once over whatever plays, at `volumeScale` of `volume`.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  // Whether the clip started by Play still sounds (one-shots do not count).
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  bool Usable(const char* what);
  bool warnedDisabled_ = false;
};

}  // namespace engine
