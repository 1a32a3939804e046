// Headless frames of the battle with the most roads at scale: 200 placed
// player units of every kind in equal shares against N enemies of every kind
// in fixed shares, for N = 400 and 2,000 in the same run. Everyone is too
// tough to die; whatever leaves the field (bursts, walks home, flies off) is
// replaced from its kind's pool, so that N enemies are in play over every
// measured frame. The bicycle bombers are spent before the timing starts and
// the wave director is kept quiet. Prints the frame at 2,000 as a fraction
// of a 60 fps frame, the process's resident memory at 2,000 and the cost at
// 2,000 over the cost at 400.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BattleBench.h"
#include "RatioReporter.h"

namespace {

using namespace engine;

constexpr int kSpawnFrames = 600;  // the enemies come in over 10 s
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 300;
constexpr int kUnits = 200;
constexpr int kLevel3 = 4;

double g_residentMB = 0;

struct Scale : bench::EnemyMix {
  explicit Scale(int n) : EnemyMix(kLevel3, n, {.tough = true}) {
    PlaceEveryKind(kUnits);
    Arrive(kSpawnFrames);
    SpendBombers();
    for (int f = 0; f < kSettleFrames; ++f) Frame();
  }
};

// Errors in the log, leaving out the "OMG" that an enemy bullet on a shield
// bearer writes by the enemy side's design.
int OtherErrors(Runtime& rt) {
  int n = 0;
  for (const LogLine& l : rt.log()) n += l.kind == LogKind::Error && l.message != "OMG";
  return n;
}

void BM_BattleScale(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scale scale(n);
  const int expected = bench::EnemyMix::Expected(n);
  auto intact = [&] {
    return scale.InPlay() == expected && scale.LivingUnits() == static_cast<int>(scale.units.size()) && OtherErrors(scale.rt) == 0;
  };
  auto report = [&] {
    std::fprintf(stderr, "enemies %d of %d, units %d of %zu, errors %d\n", scale.InPlay(), expected,
                 scale.LivingUnits(), scale.units.size(), OtherErrors(scale.rt));
    for (const LogLine& l : scale.rt.log())
      if (l.kind == LogKind::Error && l.message != "OMG") std::fprintf(stderr, "  %s\n", l.message.c_str());
  };
  if (!intact()) {
    report();
    state.SkipWithError("enemies missing, a unit dead or an error before the measured frames");
  }
  for (auto _ : state) scale.Frame();
  if (!intact()) {
    report();
    state.SkipWithError("enemies missing, a unit dead or an error in the measured frames");
  }
  if (n == 2000) g_residentMB = std::max(g_residentMB, bench::ResidentMB());
  state.counters["enemies"] = scale.InPlay();
  state.counters["units"] = scale.LivingUnits();
}

// Three times each, the fastest counting: the machine is shared.
BENCHMARK(BM_BattleScale)
    ->Arg(400)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "battle_scale", "BM_BattleScale/2000", "BM_BattleScale/400",
                      [](const RatioReporter& r) {
                        if (r.numeratorSeconds() <= 0) return;
                        std::printf("battle_scale frame at 400: %.3f ms, at 2000: %.3f ms\n",
                                    r.denominatorSeconds() * 1e3, r.numeratorSeconds() * 1e3);
                        std::printf("battle_scale fraction at 2000: %.3f\n", r.numeratorSeconds() * 60);
                        std::printf("battle_scale resident MB: %.0f\n", g_residentMB);
                      });
}
