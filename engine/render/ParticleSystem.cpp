/*
 * Simulates particles in Update, which first ages, removes and moves the live ones, then advances
 * the run's clock and emits new ones. A new particle is therefore first moved in the following
 * update. Play, Stop and the end of a run only change flags; the stop action itself waits in
 * Update until the particle list is empty. The clock and the fraction of a particle still owed
 * carry over between updates.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kGravity = 9.81f;
// Runs shorter than this would make a looping system spin in one frame.
constexpr double kMinDuration = 0.001;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

const EnumTable& EnumNames(ParticleSystem::Shape) {
  static const EnumTable t{{"Cone", 0}, {"Sphere", 1}};
  return t;
}
const EnumTable& EnumNames(ParticleSystem::SimulationSpace) {
  static const EnumTable t{{"Local", 0}, {"World", 1}};
  return t;
}
const EnumTable& EnumNames(ParticleSystem::StopAction) {
  static const EnumTable t{{"None", 0}, {"Disable", 1}, {"Destroy", 2}};
  return t;
}

void ParticleSystem::Burst::Reflect(TypeBuilder<Burst>& t) {
  t.field("time", &Burst::time);
  t.field("count", &Burst::count);
}
void ParticleSystem::SizeRange::Reflect(TypeBuilder<SizeRange>& t) {
  t.field("start", &SizeRange::start);
  t.field("end", &SizeRange::end);
}
void ParticleSystem::ColorRange::Reflect(TypeBuilder<ColorRange>& t) {
  t.field("start", &ColorRange::start);
  t.field("end", &ColorRange::end);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("loop", &ParticleSystem::loop);
  t.field("duration", &ParticleSystem::duration);
  t.field("rateOverTime", &ParticleSystem::rateOverTime);
  t.field("bursts", &ParticleSystem::bursts);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.field("gravityModifier", &ParticleSystem::gravityModifier);
  t.field("shape", &ParticleSystem::shape);
  t.field("angle", &ParticleSystem::angle);
  t.field("radius", &ParticleSystem::radius);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("simulationSpace", &ParticleSystem::simulationSpace);
  t.field("stopAction", &ParticleSystem::stopAction);
  t.field("texture", &ParticleSystem::texture);
  t.method("Play", &ParticleSystem::Play);
  t.method("Stop", &ParticleSystem::Stop);
  t.method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = emitting_ = true;
  runStart_ = true;
  // Restarting cancels a stop action still waiting from an earlier Stop; particles left from that
  // run live on.
  actionDue_ = false;
  time_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop() {
  // Without this check, Stop on an idle system would arm the stop action and could disable or
  // destroy the object.
  if (!playing_ && !emitting_) return;
  playing_ = emitting_ = false;
  actionDue_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  // Clears the flags directly instead of calling Stop, which would arm the stop action.
  playing_ = emitting_ = actionDue_ = false;
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  Simulate(dt);
  if (emitting_) AdvanceEmission(dt);
  if (actionDue_ && particles_.empty()) {
    // The flag drops before the action runs, so each stop triggers it once.
    actionDue_ = false;
    playing_ = false;
    if (stopAction == StopAction::Disable) gameObject()->SetActive(false);
    else if (stopAction == StopAction::Destroy) engine::Destroy(gameObject());
  }
}

void ParticleSystem::Simulate(float dt) {
  const bool local = simulationSpace == SimulationSpace::Local;
  Vec3 gravity(0, -kGravity * gravityModifier, 0);
  // Local velocities are in the object's axes, so world-down gravity is turned into them;
  // otherwise a tilted object's particles would fall sideways.
  if (local) gravity = transform()->InverseTransformDirection(gravity);
  std::erase_if(particles_, [dt](Particle& p) {
    p.remainingLifetime -= dt;
    return p.remainingLifetime <= 0;
  });
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    // Age goes from 0 at birth towards 1 at death: with a lifetime of 5 and 4 seconds remaining it
    // is 0.2, so a size range of 1 to 0 gives 0.8 of startSize.
    const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
    p.size = startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * age);
    p.color = Multiply(startColor, Mix(colorOverLifetime.start, colorOverLifetime.end, age));
    if (local) {
      p.localPosition += p.velocity * dt;
      // Recomputed each update, so local particles follow the object as it moves.
      p.position = transform()->TransformPoint(p.localPosition);
    } else {
      p.position += p.velocity * dt;
    }
  }
}

void ParticleSystem::AdvanceEmission(float dt) {
  const double length = std::max<double>(duration, kMinDuration);
  double from = time_;
  double left = dt;
  // Each pass covers the frame up to the end of a run. With duration 5, time 4.9 and dt 0.3, the
  // first pass takes 0.1 and the second spends 0.2 in the next run. The cap bounds the work of a
  // long frame over a tiny duration; time left after it is dropped.
  for (int passes = 0; passes < 1000; ++passes) {
    const double to = std::min(from + left, length);
    emitDebt_ += std::max(0.f, rateOverTime) * (to - from);
    // At rate 10 and dt 0.016 each frame owes 0.16, so the seventh reaches 1.12, emits one and
    // keeps 0.12. The small bias counts sums that rounding left just under a whole number.
    int count = static_cast<int>(std::floor(emitDebt_ + 1e-9));
    emitDebt_ = std::max(0.0, emitDebt_ - count);
    // The interval excludes `from` and includes `to`, so a burst on a frame boundary fires once.
    // Only the first step of a run includes `from`, which lets a burst at time 0 fire.
    for (const Burst& b : bursts)
      if ((b.time > from || (runStart_ && b.time >= from)) && b.time <= to) count += std::max(0, b.count);
    runStart_ = false;
    Emit(count);
    left -= to - from;
    if (to < length) {
      time_ = to;
      return;
    }
    if (!loop) {
      time_ = length;
      emitting_ = false;
      // playing_ stays true here; Update clears it when the last particle dies.
      actionDue_ = true;
      return;
    }
    // Next run of a looping system.
    from = time_ = 0;
    runStart_ = true;
    // A frame ending exactly on the run's end leaves runStart_ set, so bursts at time 0 fire in
    // the next update.
    if (left <= 0) return;
  }
}

void ParticleSystem::Emit(int count) {
  if (startLifetime <= 0) return;
  const bool local = simulationSpace == SimulationSpace::Local;
  Transform* t = transform();
  // Particles over the limit are dropped, not postponed, since the caller has already deducted
  // them from the debt.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vec3 where, direction;
    if (shape == Shape::Cone) {
      const float around = Random::Range(0.f, 2 * math::kPi);
      // The square root spreads particles evenly over the disc's area: a random 0.25 lands at half
      // the radius, which encloses a quarter of the area.
      const float out = radius * std::sqrt(Random::value());
      where = Vec3(out * std::cos(around), out * std::sin(around), 0);
      const float tilt = angle * math::kDeg2Rad * Random::value();
      const float spin = Random::Range(0.f, 2 * math::kPi);
      direction = Vec3(std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt));
    } else {
      where = Random::insideUnitSphere() * radius;
      direction = math::Normalized(where);
      // A point at the centre, as with radius 0, has no outward direction, so forward is used.
      if (direction == Vec3(0, 0, 0)) direction = Vec3(0, 0, 1);
    }
    Particle p;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.size = startSize * sizeOverLifetime.start;
    p.color = Multiply(startColor, colorOverLifetime.start);
    if (local) {
      p.localPosition = where;
      p.position = t->TransformPoint(where);
      p.velocity = direction * startSpeed;
    } else {
      p.position = t->TransformPoint(where);
      // The direction is turned into world space at birth, so later turns of the object do not
      // bend the path.
      p.velocity = t->TransformDirection(direction) * startSpeed;
    }
    particles_.push_back(p);
  }
}

}  // namespace engine
