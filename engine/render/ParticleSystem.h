#pragma once
// A particle effect simulated on the CPU in its own Update, with the scaled
// frame time: emission over time and in bursts, a cone or sphere shape,
// gravity, and size and colour changing from birth to death. The renderer
// draws `particles()` with `texture`.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  enum class Shape { Cone, Sphere };
  enum class SimulationSpace { Local, World };
  // What happens once the system has stopped (Stop, or the end of a run that
  // does not loop) and its last particle has died.
  enum class StopAction { None, Disable, Destroy };

  struct Burst {
    float time = 0;  // seconds into each run
    int count = 10;
    static void Reflect(TypeBuilder<Burst>& t);
  };
  // Multipliers of startSize at birth and at death.
  struct SizeRange {
    float start = 1;
    float end = 1;
    static void Reflect(TypeBuilder<SizeRange>& t);
  };
  // Multipliers of startColor at birth and at death.
  struct ColorRange {
    Color start{1, 1, 1, 1};
    Color end{1, 1, 1, 1};
    static void Reflect(TypeBuilder<ColorRange>& t);
  };

  struct Particle {
    Vec3 position{0, 0, 0};  // world space
    Vec3 velocity{0, 0, 0};  // in the simulation space
    float size = 1;
    Color color;
    float remainingLifetime = 0;
    float startLifetime = 0;
    Vec3 localPosition{0, 0, 0};  // the system's space, when it simulates locally
  };

  bool playOnAwake = true;  // plays whenever it is enabled
  bool loop = true;
  float duration = 5;
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  SizeRange sizeOverLifetime;
  ColorRange colorOverLifetime;
  float gravityModifier = 0;
  Shape shape = Shape::Cone;
  float angle = 25;   // cone half-angle, degrees, around the object's forward (Z)
  float radius = 1;   // cone base or sphere radius
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  StopAction stopAction = StopAction::None;
  std::string texture;

  // Starts a run from time 0; does nothing while already playing.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle.
  void Clear();
  // From Play until Stop, or until the last particle of a finished run dies.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Seconds into the current run.
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  void Emit(int count);
  void Simulate(float dt);
  void AdvanceEmission(float dt);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool runStart_ = false;   // the current run has not stepped yet: bursts at its start still fire
  bool actionDue_ = false;  // stopped; the stop action waits for the last particle
  double time_ = 0;
  double emitDebt_ = 0;     // fractional particles owed by rateOverTime
};

const EnumTable& EnumNames(ParticleSystem::Shape);
const EnumTable& EnumNames(ParticleSystem::SimulationSpace);
const EnumTable& EnumNames(ParticleSystem::StopAction);

}  // namespace engine
