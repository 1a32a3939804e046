// Headless frames of the first battle under load: 60 placed player units
// (riflemen and a few anti-aircraft guns beside the three paths) against N
// pooled enemy riflemen that walk the paths and shoot, for N = 100 and 400.
// Everything is made too tough to die and the wave director is kept quiet, so
// that the same N enemies and units are in play over every measured frame.
// The camera rig and both its input sources run in every frame, with the
// pointer resting mid-screen, and the commander aims at it (his sphere cast,
// line and overlay each frame) without firing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "forces/Unit.h"
#include "BattleBench.h"
#include "RatioReporter.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

using bench::FirstWaypoint;
using bench::kFrame;
using bench::kTough;

constexpr int kSpawnFrames = 600;    // the enemies come in over 10 s, spread along the paths
constexpr int kSettleFrames = 120;   // then 2 s more before timing
constexpr int kMeasuredFrames = 600;
constexpr int kPaths = 3;

struct Battle : bench::BattleWorld {
  std::vector<Unit*> units;
  std::vector<EnemyUnit*> enemies;

  explicit Battle(int enemyCount)
      : BattleWorld(1, [enemyCount](BattleWorld& w) {
          // A pool large enough for every enemy.
          for (auto& pool : w.pooler->pools)
            if (pool.tag == "M1") pool.size = enemyCount;
          if (w.spawner->spawnPoints.empty())
            for (int k = 1; k <= kPaths; ++k) w.spawner->spawnPoints.emplace_back(FirstWaypoint(k));
        }) {
    PlaceUnits();
    for (int f = 0; f < kSpawnFrames; ++f) {
      while (static_cast<int>(enemies.size()) * kSpawnFrames < enemyCount * (f + 1)) Spawn();
      rt.Step(kFrame);
    }
    Input::Enqueue(InputEvent::MouseMove({640, 300}));
    if (auto* commander = FindObjectOfType<NewCommanderController>()) {
      commander->SetCommanderMags(0, 0);
      commander->SetAiming();
    }
    for (int f = 0; f < kSettleFrames; ++f) rt.Step(kFrame);
  }

  // Four rows of fifteen beside the paths (which run along x at z near 20, 0
  // and -20); one gun in each row, riflemen elsewhere.
  void PlaceUnits() {
    Unit* rifleman = Templates::Get("Unit_M1")->GetComponent<Unit>();
    Unit* gun = Templates::Get("Unit_Bofors40mm")->GetComponent<Unit>();
    const float rows[] = {30, 10, -10, -30};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 15; ++c)
        units.push_back(Place(c == 4 + 2 * r ? gun : rifleman, Vec3(-48.f + 6.f * static_cast<float>(c), 0, rows[r])));
  }

  // What the director does for each enemy it sends, lanes in turn.
  void Spawn() {
    const int lane = 1 + static_cast<int>(enemies.size()) % kPaths;
    const Vec3 at = FirstWaypoint(lane)->transform()->position();
    EnemyUnit* e = pooler->SpawnEnemyUnitFromPool("M1", at, Quat(1, 0, 0, 0), lane);
    e->maxHealth = kTough;  // its start fills the health from this
    e->SetPlaced(true);
    spawner->totalEnemy += 1;
    spawner->instantiatedEnemy.emplace_back(e->gameObject());
    enemies.push_back(e);
  }

  int LivingEnemies() const {
    int n = 0;
    for (EnemyUnit* e : enemies) n += e->gameObject()->activeSelf() && !e->IsDead();
    return n;
  }
  int LivingUnits() const { return bench::LivingUnits(units); }
};

void BM_BattleFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Battle battle(n);
  auto intact = [&] {
    return battle.LivingEnemies() == n && battle.LivingUnits() == static_cast<int>(battle.units.size()) &&
           battle.rt.CountLog(LogKind::Error) == 0;
  };
  if (!intact()) state.SkipWithError("a death or an error before the measured frames");
  for (auto _ : state) battle.rt.Step(kFrame);
  if (!intact()) state.SkipWithError("a death or an error in the measured frames");
  state.counters["enemies"] = battle.LivingEnemies();
  state.counters["units"] = battle.LivingUnits();
}

// Five times each, the fastest counting: the machine is shared, and the same
// build has been seen to take anywhere from 1.4 to 4.3 ms a frame at 400 from
// one run to the next.
BENCHMARK(BM_BattleFrame)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "battle_frame", "BM_BattleFrame/400", "BM_BattleFrame/100",
                      [](const RatioReporter& r) {
                        if (r.numeratorSeconds() <= 0) return;
                        std::printf("battle_frame fraction at 400: %.3f\n", r.numeratorSeconds() * 60);
                        std::printf("battle_frame frame at 100: %.3f ms, at 400: %.3f ms\n",
                                    r.denominatorSeconds() * 1e3, r.numeratorSeconds() * 1e3);
                      });
}
