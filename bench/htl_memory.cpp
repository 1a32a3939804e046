// A whole hold-the-line battle, headless, as fast as its rounds allow: a few
// defenders of every kind set down by code and too tough to die, the base
// unbreakable, no level-up panel to wait for. Prints the process's resident
// memory at rounds 20 and 40 (what the pools hold is built before round 1,
// so the two should be the same) and the errors logged on the way; ends with
// status 1 when the forty rounds were not played or an error was logged.
// scripts/soak runs it in the sanitizer build.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BattleBench.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "enemies/HoldSpawner.h"
#include "forces/UnitBicycleController.h"

namespace {

using namespace engine;

constexpr int kRounds = 40;
constexpr float kStep = 1.f / 20.f;
constexpr float kTimeScale = 8;
constexpr int kMaxFrames = 200000;

}  // namespace

int main() {
  TempFolder data;
  Runtime rt([&] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.seed = 5;
    return o;
  }());
  Prefs::SetString("Tutorial", "false");
  rt.LoadScene("HoldTheLine");
  auto* holder = FindObjectOfType<HoldSpawner>();
  if (!holder) {
    std::fprintf(stderr, "htl_memory: the hold-the-line scene has no director\n");
    return 1;
  }
  rt.Step();
  Core::instance->debugMode = true;  // no level-up panel holds the rounds
  Core::instance->coreHealth = bench::kTough;
  auto* mc = FindObjectOfType<MouseController>();

  // Two of each kind but the bombers (spent at once), in two rows before the base.
  if (GameObject* soldier = Templates::Get("Unit_MedicSoldier")) soldier->GetComponent<Unit>()->maxHealth = bench::kTough;
  int placed = 0;
  for (Unit* kind : bench::Kinds(*mc)) {
    if (kind->GetComponent<UnitBicycleController>()) continue;
    for (float z : {12.f, -12.f}) {
      if (Unit* u = bench::PlaceTough(*mc, kind, Vec3(-30.f + 3.f * static_cast<float>(placed / 2), 0, z)))
        u->health = bench::kTough;
      ++placed;
    }
  }

  for (int f = 0; f < 1200 && holder->state == HoldSpawner::SpawnState::PAUSE; ++f) rt.Step(1.f / 30);
  Time::setTimeScale(kTimeScale);
  double at20 = 0, at40 = 0;
  int frames = 0;
  for (; frames < kMaxFrames && !Core::instance->gameEnded; ++frames) {
    rt.Step(kStep);
    if (Time::timeScale() != 0 && Time::timeScale() != kTimeScale) Time::setTimeScale(kTimeScale);
    if (holder->currentWave >= 20 && at20 == 0) at20 = bench::ResidentMB();
    if (holder->currentWave >= kRounds && at40 == 0) at40 = bench::ResidentMB();
  }
  const int errors = rt.CountLog(LogKind::Error);
  for (const LogLine& l : rt.log())
    if (l.kind == LogKind::Error) std::fprintf(stderr, "  error: %s\n", l.message.c_str());
  std::printf("htl_memory rounds: %d in %d frames, %d defenders, errors: %d\n", holder->currentWave, frames, placed,
              errors);
  std::printf("htl_memory MB at round 20: %.0f\n", at20);
  std::printf("htl_memory MB at round 40: %.0f\n", at40);
  Time::setTimeScale(1);
  return holder->currentWave >= kRounds && errors == 0 ? 0 : 1;
}
