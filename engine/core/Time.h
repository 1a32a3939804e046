#pragma once
// Frame and game time, as the frame loop sets it.
#include <cstdint>

namespace engine {

struct TimeState {
  float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
  double time = 0, unscaledTime = 0;
  uint64_t frame = 0;
  bool inFixed = false;
};

class Time {
 public:
  // The fixed step inside physics calls, the scaled frame time elsewhere.
  static float deltaTime() { return s_.inFixed ? s_.fixedDelta : s_.delta; }
  static float unscaledDeltaTime() { return s_.unscaledDelta; }
  static float timeScale() { return s_.scale; }
  static void setTimeScale(float s) { s_.scale = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return s_.fixedDelta; }
  static void setFixedDeltaTime(float s) { s_.fixedDelta = s > 0.0001f ? s : 0.0001f; }
  static float time() { return static_cast<float>(s_.time); }
  static double timeAsDouble() { return s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static double unscaledTimeAsDouble() { return s_.unscaledTime; }
  static uint64_t frameCount() { return s_.frame; }
  static bool inFixedStep() { return s_.inFixed; }
  // The longest frame time the loop accepts.
  static constexpr float kMaxDelta = 1.f / 3.f;

 private:
  friend class World;
  using State = TimeState;
  static inline State s_{};
};

}  // namespace engine
