/*
 * Runs particle systems for set times and checks how many particles live, when the stop action
 * comes, whether a system can be started again, and how particles move with their object. Systems
 * are configured on an inactive object and begin to play when it is activated, so settings are in
 * place before the first emission. Each test has its own runtime, which is the only thing that
 * moves time on.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

// A system on a new object, set up while inactive so that it starts playing
// with these settings when activated.
ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& setup) {
  GameObject* go = GameObject::Create("Effect");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  // Long enough that no particle dies within the emission tests, so the live count equals the
  // number emitted. The setup runs afterwards and may shorten it.
  ps->startLifetime = 100;
  setup(*ps);
  go->SetActive(true);
  return ps;
}

struct EmissionCase {
  const char* what;
  float rate;
  std::vector<ParticleSystem::Burst> bursts;
  float duration;
  bool loop;
  int maxParticles;
  // Simulated time, which may be longer than duration: a run that does not loop must then emit
  // nothing more.
  float seconds;
  int expected;
};
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.what; }

class Emission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(Emission, EmitsByRateAndBurstsEachRun) {
  const EmissionCase& c = GetParam();
  engine::Runtime rt;
  ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
    p.rateOverTime = c.rate;
    p.bursts = c.bursts;
    p.duration = c.duration;
    p.loop = c.loop;
    p.maxParticles = c.maxParticles;
  });
  rt.RunFor(c.seconds, 1.f / 60);
  EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
}

// A looping run of 0.5 s starts at 0, 0.5 and 1.0 within 1.2 s, so a burst of 4 gives 12. Without
// looping, the bursts of 5 and 3 come once and stay at 8 even after 2 s. With the cap, rate and
// burst together never exceed 7.
INSTANTIATE_TEST_SUITE_P(
    ParticleSystem, Emission,
    ::testing::Values(EmissionCase{"rate over one run", 10, {}, 1, false, 1000, 2, 10},
                      EmissionCase{"rate, half a run", 30, {}, 1, false, 1000, 0.5f, 15},
                      EmissionCase{"rate over looping runs", 10, {}, 0.5f, true, 1000, 2, 20},
                      EmissionCase{"bursts once per run", 0, {{0, 5}, {0.25f, 3}}, 0.5f, false, 1000, 2, 8},
                      EmissionCase{"bursts of every looping run", 0, {{0, 4}}, 0.5f, true, 1000, 1.2f, 12},
                      EmissionCase{"capped by maxParticles", 100, {{0, 50}}, 1, true, 7, 1, 7}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct StopCase {
  const char* what;
  bool loop;
  bool callStop;
  ParticleSystem::StopAction action;
  // Whether the object should still be active at the end; for Destroy, false means it is gone.
  bool activeAfter;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class StopActions : public ::testing::TestWithParam<StopCase> {};

// Particles live 0.3 s; a run lasts 0.2 s. The action comes when the system
// has stopped and its last particle is dead, not before.
TEST_P(StopActions, ComeWhenTheLastParticleDies) {
  const StopCase& c = GetParam();
  engine::Runtime rt;
  ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
    p.loop = c.loop;
    p.duration = 0.2f;
    p.rateOverTime = 50;
    p.startLifetime = 0.3f;
    p.stopAction = c.action;
  });
  // The Ref turns false when the object is destroyed, while the plain pointer ps would dangle.
  engine::Ref<GameObject> go = ps->gameObject();
  rt.RunFor(0.1f);
  if (c.callStop) {
    ps->Stop();
    // Stop ends playing at once, although particles already emitted live on.
    EXPECT_FALSE(ps->isPlaying());
  }
  // Now at 0.35 s. Particles emitted just before the stop at 0.1 s live until about 0.4 s, and
  // those of a run ending at 0.2 s until about 0.5 s, so the action must not have come yet.
  rt.RunFor(0.25f);  // particles made just before the stop still live
  ASSERT_TRUE(go);
  EXPECT_TRUE(go->activeSelf()) << c.what;
  EXPECT_GT(ps->particleCount(), 0) << c.what;

  rt.RunFor(0.5f);
  // Returns here because ps belonged to the destroyed object and must not be read below.
  if (c.action == ParticleSystem::StopAction::Destroy && !c.activeAfter) {
    EXPECT_FALSE(go) << c.what;
    return;
  }
  ASSERT_TRUE(go);
  EXPECT_EQ(go->activeSelf(), c.activeAfter) << c.what;
  // A loop that was never stopped goes on emitting, so its particle count is not expected to reach
  // 0.
  const bool stillRunning = c.loop && !c.callStop;
  EXPECT_EQ(ps->isPlaying(), stillRunning) << c.what;
  if (!stillRunning) {
    EXPECT_EQ(ps->particleCount(), 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ParticleSystem, StopActions,
    ::testing::Values(StopCase{"a run that ends, disable", false, false, ParticleSystem::StopAction::Disable, false},
                      StopCase{"a looping run stopped, disable", true, true, ParticleSystem::StopAction::Disable, false},
                      StopCase{"a looping run never stops", true, false, ParticleSystem::StopAction::Disable, true},
                      StopCase{"no action", false, false, ParticleSystem::StopAction::None, true},
                      StopCase{"destroy", true, true, ParticleSystem::StopAction::Destroy, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ParticleSystem, ARestartFromAPoolPlaysAgain) {
  engine::Runtime rt;
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.loop = false;
    p.duration = 0.1f;
    p.rateOverTime = 0;
    p.bursts = {{0, 3}};
    p.startLifetime = 0.2f;
    p.stopAction = ParticleSystem::StopAction::Disable;
  });
  // The run of 0.1 s and the lifetime of 0.2 s are over by 0.3 s, so the system has disabled its
  // object.
  rt.RunFor(0.5f);
  ASSERT_FALSE(ps->gameObject()->activeSelf());

  ps->gameObject()->SetActive(true);  // play on enable
  // Stopping before any step leaves a stopped system without particles, the very condition for the
  // stop action. Play must cancel that, and the burst must come once: 3 particles, not 6.
  ps->Stop();
  ps->Play();
  rt.Step();
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystem, LocalParticlesFollowTheObjectAndWorldOnesStayBehind) {
  engine::Runtime rt;
  auto setup = [](ParticleSystem::SimulationSpace space) {
    // Captures space by value because the inner lambda is used after the outer call has returned.
    return [space](ParticleSystem& p) {
      p.rateOverTime = 0;
      p.bursts = {{0, 1}};
      // With no speed and no radius the particle is born at the object's position and stays there,
      // so a change in x can come only from moving the object.
      p.startSpeed = 0;
      p.radius = 0;
      p.simulationSpace = space;
    };
  };
  ParticleSystem* local = MakeSystem(setup(ParticleSystem::SimulationSpace::Local));
  ParticleSystem* world = MakeSystem(setup(ParticleSystem::SimulationSpace::World));
  // Emits both particles while the objects are still at the origin; moved earlier, the world
  // particle would be born at 10 as well.
  rt.Step();
  for (auto* ps : {local, world}) ps->transform()->setPosition({10, 0, 0});
  rt.Step();
  EXPECT_FLOAT_EQ(local->particles().at(0).position.x, 10);
  EXPECT_FLOAT_EQ(world->particles().at(0).position.x, 0);
}

}  // namespace
