// Headless frames of the first battle with 400 pooled enemy riflemen walking
// the three paths, with and without what the abilities leave on the roads:
// 12 barbed wires across the paths and 30 unarmed mines beside their
// waypoints. Enemies and base are too tough to die and the wave director is
// kept quiet, so the same enemies walk through every measured frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/Barbwire.h"
#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "RatioReporter.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kEnemies = 400;
constexpr int kSpawnFrames = 600;
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kTough = 100000000;
constexpr int kPaths = 3;

Transform* Waypoint(int path, int i) { return GameObject::FindWithTag("Path" + std::to_string(path))->transform()->GetChild(i); }

// Four wires between the waypoints of each path, and a mine beside each of its ten waypoints.
void LayAbilities() {
  GameObject* wire = Templates::Get("Ability_Barbwire");
  GameObject* mine = Templates::Get("Ability_Mine");
  for (int p = 1; p <= kPaths; ++p) {
    for (int w = 0; w < 4; ++w) {
      const Vec3 a = Waypoint(p, 1 + 2 * w)->position(), b = Waypoint(p, 2 + 2 * w)->position();
      GameObject* copy = Instantiate(wire, Vec3((a.x + b.x) / 2, 0.07f, (a.z + b.z) / 2), Quat(1, 0, 0, 0));
      // The wire's triggers and speed calls all run, but at a share of 1 the
      // enemies walk as in the bare battle, so both sides time the same walk.
      copy->GetComponent<Barbwire>()->slowPerc = 1;
    }
    for (int m = 0; m < 10; ++m) {
      const Vec3 a = Waypoint(p, m)->position();
      GameObject* copy = Instantiate(mine, Vec3(a.x + 3, 0.07f, a.z), math::Euler(-90, 0, 0));
      copy->GetComponent<SphereCollider>()->setTrigger(true);
    }
  }
}

struct Battle {
  TempFolder data;
  Runtime rt;
  ObjectPooler* pooler = nullptr;
  WaveSpawner* spawner = nullptr;
  std::vector<EnemyUnit*> enemies;

  explicit Battle(bool abilities)
      : rt([this] {
          RuntimeOptions o;
          o.dataDir = data.path();
          o.seed = 7;
          return o;
        }()) {
    Prefs::SetString("Tutorial", "false");
    rt.LoadScene(1);
    pooler = ObjectPooler::Instance;
    for (auto& pool : pooler->pools)
      if (pool.tag == "M1") pool.size = kEnemies;
    GameObject::FindWithTag("Core")->GetComponent<Core>()->coreHealth = kTough;
    spawner = GameObject::FindWithTag("WaveSpawner")->GetComponent<WaveSpawner>();
    spawner->setEnabled(false);
    if (spawner->spawnPoints.empty())
      for (int k = 1; k <= kPaths; ++k) spawner->spawnPoints.emplace_back(Waypoint(k, 0)->gameObject());
    while (!pooler->done) rt.Step(kFrame);
    if (abilities) LayAbilities();
    for (int f = 0; f < kSpawnFrames; ++f) {
      while (static_cast<int>(enemies.size()) * kSpawnFrames < kEnemies * (f + 1)) Spawn();
      rt.Step(kFrame);
    }
    for (int f = 0; f < kSettleFrames; ++f) rt.Step(kFrame);
  }

  void Spawn() {
    const int lane = 1 + static_cast<int>(enemies.size()) % kPaths;
    EnemyUnit* e = pooler->SpawnEnemyUnitFromPool("M1", Waypoint(lane, 0)->position(), Quat(1, 0, 0, 0), lane);
    e->maxHealth = kTough;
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
};

void BM_AbilityFrame(benchmark::State& state) {
  Battle battle(state.range(0) != 0);
  auto intact = [&] { return battle.LivingEnemies() == kEnemies && battle.rt.CountLog(LogKind::Error) == 0; };
  if (!intact()) state.SkipWithError("a death or an error before the measured frames");
  for (auto _ : state) battle.rt.Step(kFrame);
  if (!intact()) state.SkipWithError("a death or an error in the measured frames");
  state.counters["enemies"] = battle.LivingEnemies();
}

// 0: the bare battle, 1: with the wires and mines. Five times each, the
// fastest counting, as the machine is shared.
BENCHMARK(BM_AbilityFrame)->Arg(0)->Arg(1)->Iterations(kMeasuredFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "ability_frame", "BM_AbilityFrame/1", "BM_AbilityFrame/0");
}
