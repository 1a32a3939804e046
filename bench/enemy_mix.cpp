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
#include "RatioReporter.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kSpawnFrames = 600;  // the enemies come in over 10 s
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kTough = 100000000;
constexpr int kLevel3 = 4;

// Pool tag and share in hundredths of every kind.
struct Share {
  const char* tag;
  int percent;
  bool vehicle;   // drives on paths 1 to 30 only, as the director sends vehicles here
  bool charging;  // comes from a charging point
  bool air = false;  // comes in high above its spawn point, as the director sends aircraft
};
const Share kShares[] = {
    {"M1", 25, false, false},        {"Sniper", 6, false, false},      {"M1Bayonet", 8, false, true},
    {"Bicycle", 6, false, false},    {"EnemyCar", 6, true, false},     {"EnemyCarBayonet", 3, true, true},
    {"HT_VE", 4, true, false},       {"EnemyM2", 5, false, false},     {"EnemyMotorCycle", 6, true, false},
    {"Bazooka", 8, false, false},    {"Tank", 5, false, false},        {"Armored", 8, false, false},
    {"BigTank", 5, false, false},    {"Plane", 3, false, false, true}, {"JU87", 2, false, false, true},
};
// Projectile pools grow with the number of shooters.
const char* const kProjectiles[] = {"EnemyM1Bullet", "EnemySniperBullet", "EnemyArmoredBullet", "Tank_shell",
                                    "EnemyBazookaBullet", "UnitM2MortarBullet", "EnemyPlaneAttackBullet",
                                    "BomberBomb", "EnemyParachute"};

int CountOf(const Share& s, int n) { return static_cast<int>(std::lround(n * s.percent / 100.0)); }

struct Mix {
  TempFolder data;
  Runtime rt;
  ObjectPooler* pooler = nullptr;
  WaveSpawner* spawner = nullptr;
  std::vector<Unit*> units;
  // The enemies in play, by kind.
  std::vector<std::vector<Ref<EnemyUnit>>> enemies;
  int spawned = 0;
  int riflemen = 0;

  explicit Mix(int n)
      : rt([this] {
          RuntimeOptions o;
          o.dataDir = data.path();
          o.seed = 7;
          return o;
        }()),
        enemies(std::size(kShares)) {
    Prefs::SetString("Tutorial", "false");
    rt.LoadScene(kLevel3);
    pooler = ObjectPooler::Instance;
    for (auto& pool : pooler->pools) {
      for (const Share& s : kShares)
        if (pool.tag == s.tag) pool.size = CountOf(s, n) + 4;
      for (const char* p : kProjectiles)
        if (pool.tag == p) pool.size = std::max(pool.size, pool.size * n / 100);
    }
    GameObject::FindWithTag("Core")->GetComponent<Core>()->coreHealth = kTough;
    spawner = GameObject::FindWithTag("WaveSpawner")->GetComponent<WaveSpawner>();
    spawner->setEnabled(false);
    while (!pooler->done) rt.Step(kFrame);

    PlaceUnits(*GameObject::FindWithTag("MouseController")->GetComponent<MouseController>());
    std::vector<int> goal;
    for (const Share& s : kShares) goal.push_back(CountOf(s, n));
    for (int f = 0; f < kSpawnFrames; ++f) {
      for (size_t k = 0; k < std::size(kShares); ++k)
        while (static_cast<int>(enemies[k].size()) * kSpawnFrames < goal[k] * (f + 1)) Spawn(k);
      rt.Step(kFrame);
    }
    for (int f = 0; f < kSettleFrames; ++f) Frame();
  }

  // Five rows of twelve on the grass between the roads (z = 40 ... -40); a
  // gun in each row.
  void PlaceUnits(MouseController& mc) {
    Unit* rifleman = Templates::Get("Unit_M1")->GetComponent<Unit>();
    Unit* gun = Templates::Get("Unit_Bofors40mm")->GetComponent<Unit>();
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 12; ++c) {
        const Vec3 at(-50.f + 8.f * static_cast<float>(c), 0, 40.f - 20.f * static_cast<float>(r));
        Unit* u = mc.InstantiateUnitAndPlaceInPosition(c == 3 + 2 * r ? gun : rifleman, at);
        u->maxHealth = kTough;
        units.push_back(u);
      }
  }

  // What the director does for each enemy it sends.
  void Spawn(size_t kind) {
    const Share& s = kShares[kind];
    const int lanes = static_cast<int>(spawner->spawnPoints.size());
    const int lane = 1 + spawned++ % (s.vehicle ? std::min(30, lanes) : lanes);
    GameObject* point = spawner->spawnPoints[lane - 1].get();
    Vec3 at = point->transform()->position();
    if (s.charging && !spawner->chargingSpawnPoints.empty())
      at = spawner->chargingSpawnPoints[spawned % spawner->chargingSpawnPoints.size()]->transform()->position();
    if (s.air) at += Vec3(0, 90, lane > 32 ? 100.f : -100.f);
    EnemyUnit* e = pooler->SpawnEnemyUnitFromPool(s.tag, at, Quat(1, 0, 0, 0), lane);
    if (!e) return;
    if (auto* car = e->GetComponent<EnemyCarController>()) car->unitCount = 0;
    e->mySpawnPoint = point;
    if (e->enemyType == EnemyType::Tank)
      for (int child : {1, 2})
        if (auto* scroll = e->transform()->GetChild(child)->gameObject()->GetComponent<UvMapOffset>())
          scroll->setEnabled(true);
    e->SetPlaced(true);
    if (e->paths.empty()) e->MakePaths(lanes);
    if (e->enemyType == EnemyType::M1 && ++riflemen % 5 == 0) e->SetAirDrop();
    enemies[kind].emplace_back(e);
  }

  // One frame, then whatever left the field comes back from its pool.
  void Frame() {
    rt.Step(kFrame);
    for (size_t k = 0; k < std::size(kShares); ++k) {
      auto& list = enemies[k];
      const size_t before = list.size();
      std::erase_if(list, [](const Ref<EnemyUnit>& e) { return !e || !e->gameObject()->activeSelf(); });
      for (size_t i = list.size(); i < before; ++i) Spawn(k);
    }
  }

  int InPlay() const {
    int n = 0;
    for (const auto& list : enemies) n += static_cast<int>(list.size());
    return n;
  }
  int LivingUnits() const {
    int n = 0;
    for (Unit* u : units) n += !u->IsDead();
    return n;
  }
};

void BM_EnemyMix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Mix mix(n);
  int expected = 0;
  for (const Share& s : kShares) expected += CountOf(s, n);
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
