// Headless frames of the first battle with the player's forces under load:
// 100 units, one tank bought onto its track, two fighter planes flown in and
// 97 placed units of every other kind in equal shares, in rows beside the
// three paths, against N pooled enemy riflemen that walk the paths and shoot,
// for N = 100 and 400. Everything is made too tough to die, the bicycle
// bombers are spent before the timing starts, and the wave director is kept
// quiet, so that the same enemies and units are in play over every measured
// frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BattleBench.h"
#include "battle/MoneySystem.h"
#include "forces/PlaneSpawner.h"
#include "RatioReporter.h"

namespace {

using namespace engine;
using bench::kFrame;
using bench::kTough;

constexpr int kSpawnFrames = 600;    // the enemies come in over 10 s, spread along the paths
constexpr int kSettleFrames = 120;   // then 2 s more before timing
constexpr int kMeasuredFrames = 600;
constexpr int kPaths = 3;
constexpr int kPlanes = 2;
constexpr int kSecondPlaneFrame = 240;  // after the first plane's fly-in

// The bar's template of a kind.
Unit* Template(MouseController& mc, UnitWeapon kind) {
  for (Unit* u : bench::Kinds(mc))
    if (u->unitWeapon == kind) return u;
  return nullptr;
}

// Four rows beside the paths (which run along x at z near 20, 0 and -20),
// the placed kinds (all but the tank and the plane, which the bar buys) in
// turn, 100 units less the tank and the planes.
std::vector<Ref<Unit>> PlaceUnits(bench::BattleWorld& w) {
  std::vector<Unit*> kinds = bench::Kinds(*w.mc);
  std::erase_if(kinds, [](Unit* u) { return u->unitWeapon == UnitWeapon::Tank || u->unitWeapon == UnitWeapon::Plane01; });
  // The medics' soldiers are made by their tents, from this template.
  if (GameObject* soldier = Templates::Get("Unit_MedicSoldier")) soldier->GetComponent<Unit>()->maxHealth = kTough;
  const float rows[] = {32, 10, -10, -32};
  std::vector<Ref<Unit>> placed;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 25 && placed.size() < 100 - 1 - kPlanes; ++c) {
      const Vec3 at(-50.f + 4.f * static_cast<float>(c), 0, rows[r]);
      placed.emplace_back(w.Place(kinds[placed.size() % kinds.size()], at));
    }
  return placed;
}

// The first battle with a pool large enough for every enemy; the enemies'
// lanes are the paths' first waypoints where the level names none.
struct Battle : bench::BattleWorld {
  std::vector<Ref<Unit>> units;
  std::vector<EnemyUnit*> enemies;

  explicit Battle(int enemyCount)
      : BattleWorld(1, [enemyCount](BattleWorld& w) {
          for (auto& pool : w.pooler->pools)
            if (pool.tag == "M1") pool.size = enemyCount;
          if (w.spawner->spawnPoints.empty())
            for (int k = 1; k <= kPaths; ++k) w.spawner->spawnPoints.emplace_back(bench::FirstWaypoint(k));
        }) {
    units = PlaceUnits(*this);
    if (auto* money = FindObjectOfType<MoneySystem>()) money->money = 1000000;
    GameObject::FindWithTag("Core")->GetComponent<Core>()->commanderPoints = 100000;
    Buy(UnitWeapon::Tank);
    if (mc->tank) units.emplace_back(mc->tank->GetComponent<Unit>());
    for (int f = 0; f < kSpawnFrames; ++f) {
      if (f == 0 || f == kSecondPlaneFrame) BuyPlane();
      while (static_cast<int>(enemies.size()) * kSpawnFrames < enemyCount * (f + 1)) Spawn();
      rt.Step(kFrame);
    }
    // The bombers that found nobody on their way burst where they stand.
    for (auto& u : units)
      if (auto* bomber = u ? u->GetComponent<UnitBicycleController>() : nullptr;
          bomber && u->gameObject()->activeSelf())
        bomber->Explode();
    for (int f = 0; f < kSettleFrames; ++f) rt.Step(kFrame);
  }

  // What the unit bar does when the kind's slot is tapped, made tough.
  void Buy(UnitWeapon kind) {
    Unit* t = Template(*mc, kind);
    if (!t) return;
    const int health = t->maxHealth;
    t->maxHealth = kTough;
    mc->InstantiateUnit(t);
    t->maxHealth = health;
  }
  // A bought plane waits for the fly-in, which switches it on at its end.
  void BuyPlane() {
    Buy(UnitWeapon::Plane01);
    if (mc->ps && mc->ps->mainPlane) units.emplace_back(mc->ps->mainPlane->GetComponent<Unit>());
  }

  // What the director does for each enemy it sends, lanes in turn.
  void Spawn() {
    const int lane = 1 + static_cast<int>(enemies.size()) % kPaths;
    const Vec3 at = bench::FirstWaypoint(lane)->transform()->position();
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
  int LivingUnits() const {
    int n = 0;
    for (const Ref<Unit>& u : units) n += u && !u->IsDead();
    return n;
  }
};

// Errors in the log, leaving out the "OMG" that an enemy bullet on a shield
// bearer writes by the enemy side's design.
int OtherErrors(Runtime& rt) {
  int n = 0;
  for (const LogLine& l : rt.log()) n += l.kind == LogKind::Error && l.message != "OMG";
  return n;
}

void BM_ForcesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Battle battle(n);
  auto intact = [&] {
    return battle.LivingEnemies() == n && battle.LivingUnits() == static_cast<int>(battle.units.size()) &&
           OtherErrors(battle.rt) == 0;
  };
  if (!intact()) {
    std::fprintf(stderr, "enemies %d of %d, units %d of %zu, errors %d\n", battle.LivingEnemies(), n,
                 battle.LivingUnits(), battle.units.size(), OtherErrors(battle.rt));
    for (const LogLine& l : battle.rt.log())
      if (l.kind == LogKind::Error && l.message != "OMG") std::fprintf(stderr, "  %s\n", l.message.c_str());
    state.SkipWithError("a death or an error before the measured frames");
  }
  for (auto _ : state) battle.rt.Step(kFrame);
  if (!intact()) state.SkipWithError("a death or an error in the measured frames");
  state.counters["enemies"] = battle.LivingEnemies();
  state.counters["units"] = battle.LivingUnits();
}

// Five times each, the fastest counting: the machine is shared, and the same
// build has been seen to take anywhere from 1.4 to 4.3 ms a frame at 400 from
// one run to the next.
BENCHMARK(BM_ForcesFrame)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatio(argc, argv, "forces_frame", "BM_ForcesFrame/400", "BM_ForcesFrame/100",
                      [](const RatioReporter& r) {
                        if (r.numeratorSeconds() <= 0) return;
                        std::printf("forces_frame fraction at 400: %.3f\n", r.numeratorSeconds() * 60);
                        std::printf("forces_frame frame at 100: %.3f ms, at 400: %.3f ms\n",
                                    r.denominatorSeconds() * 1e3, r.numeratorSeconds() * 1e3);
                      });
}
