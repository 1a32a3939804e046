#pragma once
// The set-up the battle benchmarks share: a level of the game's own content
// in a run of its own (a fixed seed, a data folder of its own, the tutorial
// off), its pools sized before the first frame, a base too strong to fall and
// a wave director kept quiet (disabled, its object still found by the enemies
// for the lanes), then run until the pools are filled.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "battle/UvMapOffset.h"
#include "control/MouseController.h"
#include "enemies/EnemyCarController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "forces/PatrolingObject.h"
#include "forces/Plane01Controller.h"
#include "forces/Unit.h"
#include "forces/UnitBicycleController.h"
#include "support/TempFolder.h"

namespace bench {

constexpr float kFrame = 1.f / 60.f;
constexpr int kTough = 100000000;  // health nobody gets through in a run

// The process's resident memory in megabytes (0 where it cannot be read).
inline double ResidentMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

inline engine::GameObject* FirstWaypoint(int path) {
  return engine::GameObject::FindWithTag("Path" + std::to_string(path))->transform()->GetChild(0)->gameObject();
}

// Sets a unit down where the player could, too tough to die (its start fills
// the health from the maximum). A tank bought in play drives the level's
// tank track; where the level has none, it keeps to its spot.
inline Unit* PlaceTough(MouseController& mc, Unit* kind, engine::Vec3 at) {
  Unit* u = mc.InstantiateUnitAndPlaceInPosition(kind, at);
  if (!u) return nullptr;
  u->maxHealth = kTough;
  if (auto* drive = u->GetComponent<PatrolingObject>(); drive && drive->points.empty()) {
    engine::GameObject* spot = engine::GameObject::Create("TankSpot");
    spot->transform()->setPosition(at);
    drive->points.emplace_back(spot->transform());
  }
  return u;
}

struct BattleWorld {
  TempFolder data;  // the run's stored settings
  engine::Runtime rt;
  ObjectPooler* pooler = nullptr;
  WaveSpawner* spawner = nullptr;
  MouseController* mc = nullptr;

  // `before` sets scene data (the pool sizes...) before the first frame.
  // `windowed`: drawn in a window (a display is needed) rather than headless.
  BattleWorld(int scene, const std::function<void(BattleWorld&)>& before, bool windowed = false)
      : rt([this, windowed] {
          engine::RuntimeOptions o;
          o.dataDir = data.path();
          o.seed = 7;
          if (windowed) {
            o.headless = false;
            o.frames = 1;  // counted runs: no waiting for the display
          }
          return o;
        }()) {
    engine::Prefs::SetString("Tutorial", "false");
    rt.LoadScene(scene);
    pooler = ObjectPooler::Instance;
    engine::GameObject::FindWithTag("Core")->GetComponent<Core>()->coreHealth = kTough;
    spawner = engine::GameObject::FindWithTag("WaveSpawner")->GetComponent<WaveSpawner>();
    spawner->setEnabled(false);
    before(*this);
    while (!pooler->done) rt.Step(kFrame);
    mc = engine::GameObject::FindWithTag("MouseController")->GetComponent<MouseController>();
  }

  Unit* Place(Unit* kind, engine::Vec3 at) { return PlaceTough(*mc, kind, at); }
};

// The player's kinds with a template, in catalogue order.
inline std::vector<Unit*> Kinds(MouseController& mc) {
  std::vector<Unit*> kinds;
  for (auto& t : mc.allUnits)
    if (t)
      if (Unit* u = t->GetComponent<Unit>()) kinds.push_back(u);
  return kinds;
}

// Units still on the field and alive; a unit that was destroyed counts as lost.
template <class Handle>
int LivingUnits(const std::vector<Handle>& units) {
  int n = 0;
  for (const Handle& u : units) n += u && !u->IsDead();
  return n;
}

// Pool tag and share in hundredths of every enemy kind.
struct Share {
  const char* tag;
  int percent;
  bool vehicle;   // drives on paths 1 to 30 only, as the director sends vehicles there
  bool charging;  // comes from a charging point
  bool air = false;  // comes in high above its spawn point, as the director sends aircraft
};
inline constexpr Share kShares[] = {
    {"M1", 25, false, false},        {"Sniper", 6, false, false},      {"M1Bayonet", 8, false, true},
    {"Bicycle", 6, false, false},    {"EnemyCar", 6, true, false},     {"EnemyCarBayonet", 3, true, true},
    {"HT_VE", 4, true, false},       {"EnemyM2", 5, false, false},     {"EnemyMotorCycle", 6, true, false},
    {"Bazooka", 8, false, false},    {"Tank", 5, false, false},        {"Armored", 8, false, false},
    {"BigTank", 5, false, false},    {"Plane", 3, false, false, true}, {"JU87", 2, false, false, true},
};
// Projectile pools grow with the number of shooters.
inline constexpr const char* kProjectiles[] = {"EnemyM1Bullet",      "EnemySniperBullet",  "EnemyArmoredBullet",
                                               "Tank_shell",         "EnemyBazookaBullet", "UnitM2MortarBullet",
                                               "EnemyPlaneAttackBullet", "BomberBomb",     "EnemyParachute"};

inline int CountOf(const Share& s, int n) { return static_cast<int>(std::lround(n * s.percent / 100.0)); }

// N enemies of every kind in the shares above, sent as the director would
// and kept at N: whatever leaves the field (dies, bursts, walks home, flies
// off) is replaced from its kind's pool after each frame. Cars unload nobody
// (their passengers are copies, not pooled, and would grow the count).
struct EnemyMix : BattleWorld {
  struct Options {
    int airDropEvery = 0;  // every so many riflemen carry an air drop (0: none)
    bool tough = false;    // enemies too tough to die
    bool windowed = false;
  };
  const Options options;
  std::vector<engine::Ref<Unit>> units;
  std::vector<engine::Ref<Unit>> bombers;  // gone once they burst
  std::vector<engine::Ref<Unit>> fliers;   // fighters: they fly in, strafe and leave
  // The enemies in play, by kind.
  std::vector<std::vector<engine::Ref<EnemyUnit>>> enemies;
  std::vector<int> goal;
  int spawned = 0;
  int riflemen = 0;

  EnemyMix(int scene, int n, Options o)
      : BattleWorld(scene,
                    [n](BattleWorld& w) {
                      for (auto& pool : w.pooler->pools) {
                        for (const Share& s : kShares)
                          if (pool.tag == s.tag) pool.size = CountOf(s, n) + 4;
                        for (const char* p : kProjectiles)
                          if (pool.tag == p) pool.size = std::max(pool.size, pool.size * n / 100);
                      }
                    },
                    o.windowed),
        options(o),
        enemies(std::size(kShares)) {
    for (const Share& s : kShares) goal.push_back(CountOf(s, n));
  }

  // `count` units of every kind in turn, in five rows on the grass between
  // the roads of the level with the most roads (z = 40 ... -40).
  void PlaceEveryKind(int count) {
    const std::vector<Unit*> kinds = Kinds(*mc);
    // The medics' soldiers are made by their tents, from this template.
    if (engine::GameObject* soldier = engine::Templates::Get("Unit_MedicSoldier"))
      soldier->GetComponent<Unit>()->maxHealth = kTough;
    const int perRow = (count + 4) / 5;
    for (int i = 0; i < count; ++i) {
      const engine::Vec3 at(-50.f + 100.f / static_cast<float>(perRow) * static_cast<float>(i % perRow), 0,
                            40.f - 20.f * static_cast<float>(i / perRow));
      Unit* kind = kinds[static_cast<size_t>(i) % kinds.size()];
      if (kind->GetComponent<UnitBicycleController>()) bombers.emplace_back(Place(kind, at));
      else if (kind->GetComponent<Plane01Controller>()) fliers.emplace_back(Place(kind, at));
      else units.emplace_back(Place(kind, at));
    }
  }
  // The bombers that found nobody on their way burst where they stand;
  // spent, they are not counted among the units.
  void SpendBombers() {
    for (const engine::Ref<Unit>& u : bombers)
      if (u && u->gameObject()->activeSelf()) u->GetComponent<UnitBicycleController>()->Explode();
  }

  static int Expected(int n) {
    int expected = 0;
    for (const Share& s : kShares) expected += CountOf(s, n);
    return expected;
  }

  // The enemies come in over `frames` frames, each kind spread evenly.
  void Arrive(int frames) {
    for (int f = 0; f < frames; ++f) {
      for (size_t k = 0; k < std::size(kShares); ++k)
        while (static_cast<int>(enemies[k].size()) * frames < goal[k] * (f + 1)) Spawn(k);
      rt.Step(kFrame);
    }
  }

  // What the director does for each enemy it sends.
  void Spawn(size_t kind) {
    using namespace engine;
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
    if (options.tough) e->maxHealth = kTough;  // its start fills the health from this
    if (auto* car = e->GetComponent<EnemyCarController>()) car->unitCount = 0;
    e->mySpawnPoint = point;
    if (e->enemyType == EnemyType::Tank)
      for (int child : {1, 2})
        if (auto* scroll = e->transform()->GetChild(child)->gameObject()->GetComponent<UvMapOffset>())
          scroll->setEnabled(true);
    e->SetPlaced(true);
    if (e->paths.empty()) e->MakePaths(lanes);
    if (options.airDropEvery && e->enemyType == EnemyType::M1 && ++riflemen % options.airDropEvery == 0)
      e->SetAirDrop();
    enemies[kind].emplace_back(e);
  }

  // One frame, then whatever left the field comes back from its pool.
  void Frame() {
    rt.Step(kFrame);
    for (size_t k = 0; k < std::size(kShares); ++k) {
      auto& list = enemies[k];
      const size_t before = list.size();
      std::erase_if(list, [](const engine::Ref<EnemyUnit>& e) { return !e || !e->gameObject()->activeSelf(); });
      for (size_t i = list.size(); i < before; ++i) Spawn(k);
    }
  }

  int InPlay() const {
    int n = 0;
    for (const auto& list : enemies) n += static_cast<int>(list.size());
    return n;
  }
  int LivingUnits() const { return bench::LivingUnits(units); }
};

}  // namespace bench
