// Headless frames of the third battle under load: 60 placed player units
// beside the six roads against N enemies of every kind, ground and air, in
// fixed shares, for N = 100 and 400. The units are too tough to die; the
// enemies fight, die, blow themselves up, walk home or fly off, and whatever
// leaves is replaced from its kind's pool, so that N enemies are in play over
// every measured frame. Every fifth rifleman is an air-drop carrier whose
// death calls in a transport with three paratroopers from their pool (on top
// of the N). Cars unload nobody here (their passengers are copies, not
// pooled, and would grow the count), and the wave director is kept quiet.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "battle/UvMapOffset.h"
#include "control/MouseController.h"
#include "enemies/EnemyCarController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "forces/Unit.h"
#include "BattleBench.h"
#include "RatioReporter.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

using bench::kFrame;
using bench::kTough;

constexpr int kSpawnFrames = 600;  // the enemies come in over 10 s
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kLevel3 = 4;

struct Mix : bench::EnemyMix {
  explicit Mix(int n) : EnemyMix(kLevel3, n, {.airDropEvery = 5}) {
    PlaceUnits();
    Arrive(kSpawnFrames);
    for (int f = 0; f < kSettleFrames; ++f) Frame();
  }

  // Five rows of twelve on the grass between the roads (z = 40 ... -40); a
  // gun in each row.
  void PlaceUnits() {
    Unit* rifleman = Templates::Get("Unit_M1")->GetComponent<Unit>();
    Unit* gun = Templates::Get("Unit_Bofors40mm")->GetComponent<Unit>();
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 12; ++c) {
        const Vec3 at(-50.f + 8.f * static_cast<float>(c), 0, 40.f - 20.f * static_cast<float>(r));
        units.push_back(Place(c == 3 + 2 * r ? gun : rifleman, at));
      }
  }
};

void BM_EnemyMix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Mix mix(n);
  const int expected = bench::EnemyMix::Expected(n);
  auto intact = [&] {
    return mix.InPlay() == expected && mix.LivingUnits() == static_cast<int>(mix.units.size()) &&
           mix.rt.CountLog(LogKind::Error) == 0;
  };
  if (!intact()) state.SkipWithError("enemies missing, a unit dead or an error before the measured frames");
  for (auto _ : state) mix.Frame();
  if (!intact()) state.SkipWithError("enemies missing, a unit dead or an error in the measured frames");
  state.counters["enemies"] = mix.InPlay();
  state.counters["units"] = mix.LivingUnits();
}

BENCHMARK(BM_EnemyMix)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "enemy_mix", "BM_EnemyMix/400", "BM_EnemyMix/100", [](const RatioReporter& r) {
    if (r.numeratorSeconds() <= 0) return;
    std::printf("enemy_mix fraction at 400: %.3f\n", r.numeratorSeconds() * 60);
    std::printf("enemy_mix frame at 100: %.3f ms, at 400: %.3f ms\n", r.denominatorSeconds() * 1e3,
                r.numeratorSeconds() * 1e3);
  });
}
