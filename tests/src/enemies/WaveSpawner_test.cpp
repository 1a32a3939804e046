// The campaign wave director in a small battle built in code: three lanes of
// ten waypoints with their spawn points, the base with its wallet, the
// commander, the wave text on the HUD, one enemy captain and a pool of the
// game's own riflemen. Frames are 1/64 s, so game times add up exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

using Wave = WaveSpawner::Wave;
using State = WaveSpawner::SpawnState;

constexpr float kFrame = 1.f / 64;

EnemyUnit* Rifleman() { return Templates::Get("Enemy_M1")->GetComponent<EnemyUnit>(); }

// A wave of riflemen, one group per entry of `groups`.
Wave Riflemen(std::vector<int> groups, int waveTime = 4, int award = 0) {
  Wave w;
  w.name = "Wave";
  w.enemies.assign(groups.size(), Rifleman());
  w.count = std::move(groups);
  w.waveTime = waveTime;
  w.waveAward = award;
  return w;
}

// The battle, built by each test once it has set the prefs, difficulty and factor.
struct Director : ::testing::Test {
  TempFolder data;
  Runtime rt{[this] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = FRONTLINE_CONTENT_DIR;
    return o;
  }()};
  Core* core = nullptr;
  MoneySystem* money = nullptr;
  NewCommanderController* commander = nullptr;
  ObjectPooler* pool = nullptr;
  WaveSpawner* spawner = nullptr;
  Text* waveCount = nullptr;
  GameObject* results = nullptr;
  // Game time of each spawn, in spawn order.
  std::vector<float> spawnTimes;

  static void TearDownTestSuite() { Templates::UnloadAll(); }

  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 1;  // counts as written unless a test says otherwise
  }

  // The wave text on a panel under a HUD root with a CanvasScaler.
  Text* MakeWaveText() {
    GameObject* hud = GameObject::Create("Canvas");
    hud->AddComponent<Canvas>();
    hud->AddComponent<CanvasScaler>();
    GameObject* panel = GameObject::Create("WavePanel");
    panel->transform()->SetParent(hud->transform(), false);
    GameObject::Create("Waiting")->transform()->SetParent(panel->transform(), false);
    GameObject* text = GameObject::Create("WaveText");
    text->transform()->SetParent(panel->transform(), false);
    return text->AddComponent<Text>();
  }

  // The director, made awake: the creation-time scaling has run when this returns.
  WaveSpawner* MakeDirector(std::vector<Wave> waves) {
    GameObject* ws = GameObject::Create("WaveSpawner");
    ws->tag = "WaveSpawner";
    ws->SetActive(false);
    auto* d = ws->AddComponent<WaveSpawner>();
    d->waves = std::move(waves);
    d->waveText = MakeWaveText();
    ws->SetActive(true);
    return d;
  }

  // The whole battle around the director, `paths` of its three lanes with a path.
  void Build(std::vector<Wave> waves, int paths = 3) {
    const int lanes = 3;
    std::vector<GameObject*> spawnPoints;
    for (int k = 1; k <= lanes; ++k) {
      const Vec3 start(0, 0, 20.f * (k - 1));
      if (k <= paths) {
        GameObject* path = GameObject::Create("Path" + std::to_string(k));
        path->tag = "Path" + std::to_string(k);
        for (int i = 0; i < 10; ++i) {
          GameObject* p = GameObject::Create("P" + std::to_string(i));
          p->transform()->SetParent(path->transform(), false);
          p->transform()->setPosition(start + Vec3(20.f * i, 0, 0));
        }
      }
      spawnPoints.push_back(GameObject::Create("Spawn" + std::to_string(k)));
      spawnPoints.back()->transform()->setPosition(start);
    }

    GameObject* base = GameObject::Create("Core");
    base->tag = "Core";
    money = base->AddComponent<MoneySystem>();
    core = base->AddComponent<Core>();
    results = GameObject::Create("Restart");
    results->SetActive(false);
    core->restartButton = results;

    commander = GameObject::Create("Commander")->AddComponent<NewCommanderController>();
    GameObject* captain = GameObject::Create("EnemyCaptain");
    GameObject::Create("Arm")->transform()->SetParent(captain->transform(), false);  // it waves it
    auto* captainAnim = captain->AddComponent<Animator>();
    captainAnim->controller = "EnemyCaptain";

    GameObject* po = GameObject::Create("ObjectPooler");
    po->SetActive(false);
    pool = po->AddComponent<ObjectPooler>();
    using P = ObjectPooler::Pooltype;
    pool->pools = {
        {"M1", Templates::Get("Enemy_M1"), P::EnemyUnit, 12},
        {"EnemyM1Bullet", Templates::Get("EnemyM1Bullet"), P::EnemyM1Bullet, 8},
        {"MuzzleFlash", Templates::Get("fx_MuzzleFlash"), P::GameObject, 4},
        {"Blood", Templates::Get("fx_Blood"), P::GameObject, 4},
        {"KillAward8", Templates::Get("KillAward8"), P::GameObject, 4},
        {"AudioSource", Templates::Get("PooledAudio"), P::AudioSource, 4},
    };
    po->SetActive(true);

    GameObject* ws = GameObject::Create("WaveSpawner");
    ws->tag = "WaveSpawner";
    ws->SetActive(false);
    spawner = ws->AddComponent<WaveSpawner>();
    spawner->waves = std::move(waves);
    for (GameObject* s : spawnPoints) spawner->spawnPoints.emplace_back(s);
    spawner->waveText = MakeWaveText();
    waveCount = GameObject::Create("WaveCount")->AddComponent<Text>();
    spawner->waveTextCount = waveCount;
    spawner->enemyCaptins.emplace_back(captainAnim);
    ws->SetActive(true);
  }

  // The first frame: everything starts. The base sets its game speed there;
  // the tests play at 1.
  void Begin() {
    Step();
    Time::setTimeScale(1);
  }

  void Step() {
    rt.Step(kFrame);
    for (int n = static_cast<int>(spawnTimes.size()); n < spawner->totalEnemyInstantiate; ++n)
      spawnTimes.push_back(Time::time());
  }

  template <class F>
  bool StepUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void RunFor(float seconds) {
    StepUntil([] { return false; }, seconds);
  }

  // Skips the countdown once the pool is built: the next wave starts now.
  void StartNow() {
    ASSERT_TRUE(StepUntil([&] { return pool->done; }, 2));
    spawner->waveCountDown = 0;
    ASSERT_TRUE(StepUntil([&] { return spawner->state == State::SPAWNING; }, 1));
  }

  EnemyUnit* Spawned(size_t i) const { return spawner->instantiatedEnemy.at(i)->GetComponent<EnemyUnit>(); }
  static void Kill(EnemyUnit* e) { e->TakeDamage(10000, 0, e->transform()->position(), nullptr, 1000, true); }
  int Wins() const {
    int n = 0;
    for (const LogLine& l : rt.log()) n += l.message == "game win";
    return n;
  }
};

// ---- creation -------------------------------------------------------------------

// One campaign after another in the same process: each battle scales by the
// factor the previous one left.
TEST_F(Director, ScalesTheWavesAtCreationByTheFactorThePreviousBattleLeft) {
  struct Battle {
    const char* tutorial;
    int difficulty;
    std::vector<int> counts;  // the level's 8 and 1, after scaling
    float rate;               // the level's 1, after scaling
    float factorAfter;
  };
  const Battle battles[] = {
      {"false", 1, {5, 1}, 0.6f, 0.7f},  // the process's first battle scales by 0.7
      {"false", 0, {5, 1}, 0.3f, 0.5f},
      {"false", 2, {4, 1}, 0.8f, 0.9f},  // by 0.5 after difficulty 0; 1 stays 1
      {"true", 0, {8, 1}, 1.f, 1.f},     // the tutorial scales nothing
      {"false", 1, {8, 1}, 0.6f, 0.7f},  // by 1 after the tutorial
      {"false", 5, {5, 1}, 0.8f, 0.9f},  // an unknown difficulty plays as 2
      {"", 0, {8, 1}, 1.f, 0.9f},        // no setting yet: nothing scaled, the factor kept
      {"false", 0, {7, 1}, 0.3f, 0.5f},
  };
  WaveSpawner::enemyNumberFactor = 0.7f;
  int n = 0;
  for (const Battle& b : battles) {
    SCOPED_TRACE("battle " + std::to_string(n++));
    Prefs::SetString("Tutorial", b.tutorial);
    ItemManager::difficulty = b.difficulty;
    Wave w = Riflemen({8, 1});
    w.rate = 1;
    WaveSpawner* d = MakeDirector({w, w});
    for (const Wave& scaled : d->waves) {
      EXPECT_EQ(scaled.count, b.counts);
      EXPECT_FLOAT_EQ(scaled.rate, b.rate);
    }
    EXPECT_FLOAT_EQ(WaveSpawner::enemyNumberFactor, b.factorAfter);
    d->gameObject()->SetActive(false);
  }
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

// ---- the wave cycle -------------------------------------------------------------

// Groups of 3 and 2 at rate 1: spawns at 0, 1, 2, 5 and 6 s, the routine ends
// at 9 s, the wave waveTime later; then the countdown to the next wave.
TEST_F(Director, RunsAWaveByTheClockAndPaysItsAward) {
  Build({Riflemen({3, 2}, 4, 100), Riflemen({1}, 3, 50)});
  for (Wave& w : spawner->waves) w.rate = 1;
  Begin();
  const float first = Time::time();
  EXPECT_EQ(spawner->state, State::COUNTING);
  EXPECT_FLOAT_EQ(spawner->waveCountDown, 15);
  EXPECT_FLOAT_EQ(spawner->searchCountDown, 5);

  // The countdown runs from the frame after the first one.
  ASSERT_TRUE(StepUntil([&] { return !spawnTimes.empty(); }, 16));
  const float start = spawnTimes[0];
  EXPECT_NEAR(start - first, 15 + kFrame, kFrame / 2);
  EXPECT_EQ(spawner->state, State::SPAWNING);

  ASSERT_TRUE(StepUntil([&] { return spawner->state == State::WAITING; }, 10));
  const float routineEnd = Time::time();
  ASSERT_EQ(spawnTimes.size(), 5u);
  const float expected[] = {0, 1, 2, 5, 6};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(spawnTimes[i] - start, expected[i], kFrame) << "spawn " << i;
  EXPECT_NEAR(routineEnd - start, 9, kFrame);
  EXPECT_EQ(money->money, 0);

  ASSERT_TRUE(StepUntil([&] { return spawner->state == State::COUNTING; }, 6));
  const float waveEnd = Time::time();
  EXPECT_NEAR(waveEnd - routineEnd, 4, kFrame);
  EXPECT_EQ(money->money, 100);
  EXPECT_EQ(spawner->nextWave, 1);
  EXPECT_NEAR(spawner->waveCountDown, 4, kFrame);

  // The next wave after the ended wave's waveTime; the last one ends the battle's waves.
  ASSERT_TRUE(StepUntil([&] { return spawnTimes.size() == 6; }, 6));
  EXPECT_NEAR(spawnTimes[5] - waveEnd, 4, 2 * kFrame);
  ASSERT_TRUE(StepUntil([&] { return spawner->state == State::FINISH; }, 10));
  EXPECT_EQ(money->money, 150);
  RunFor(5);
  EXPECT_EQ(spawner->state, State::FINISH);
  EXPECT_EQ(spawnTimes.size(), 6u);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

struct RateCase {
  int difficulty;
  int placedUnits;
  float rate;  // of wave index 3
};
struct DirectorRate : Director, ::testing::WithParamInterface<RateCase> {};

// Wave index 3: the difficulty's rate, plus the growth per wave and per whole
// ten placed units, cut at the difficulty's cap. The spawns follow it.
TEST_P(DirectorRate, GrowsTheRateByWaveAndPlacedUnitsUpToTheCap) {
  const RateCase c = GetParam();
  ItemManager::difficulty = c.difficulty;
  Build({Riflemen({2}), Riflemen({2}), Riflemen({2}), Riflemen({2})});
  GameObject* bar = GameObject::Create("UnitBar");
  bar->SetActive(false);  // only its count of placed units is read
  auto* placement = bar->AddComponent<MouseController>();
  placement->battlefieldUnitNumb = c.placedUnits;
  spawner->nextWave = 3;
  Begin();
  core->mouseController = placement;  // after the base's start, which would fill the bar
  StartNow();
  EXPECT_NEAR(spawner->waves[3].rate, c.rate, 1e-4);
  ASSERT_TRUE(StepUntil([&] { return spawnTimes.size() == 2; }, 2));
  EXPECT_NEAR(spawnTimes[1] - spawnTimes[0], 1 / c.rate, kFrame);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(, DirectorRate,
                         ::testing::Values(RateCase{1, 25, 1.45f},  // 0.6 + 3 * 0.05 + 2 * 0.35
                                           RateCase{0, 60, 1.4f},   // 0.3 + 3 * 0.02 + 6 * 0.2 = 1.56
                                           RateCase{1, 60, 1.8f},   // 2.85
                                           RateCase{2, 60, 2.0f},   // 3.8
                                           RateCase{2, 9, 1.1f}));  // 9 units make no whole ten

struct MagazineCase {
  int enemies;
  int shots;
};
struct DirectorMagazines : Director, ::testing::WithParamInterface<MagazineCase> {};

// Shots per magazine: int(0.7 * 2) up to 15 enemies, else int(0.7 * (enemies / 8)).
TEST_P(DirectorMagazines, FillTheCommandersMagazinesByTheWavesSize) {
  const MagazineCase c = GetParam();
  Build({Riflemen({c.enemies})});
  Begin();
  StartNow();
  EXPECT_EQ(commander->sniperMag, c.shots);
  EXPECT_EQ(commander->bazookaMag, c.shots);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(, DirectorMagazines,
                         ::testing::Values(MagazineCase{15, 1}, MagazineCase{16, 1}, MagazineCase{23, 1},
                                           MagazineCase{24, 2}, MagazineCase{39, 2}, MagazineCase{40, 3},
                                           MagazineCase{47, 3}));

// ---- the win ---------------------------------------------------------------------

TEST_F(Director, MarksTheFinalGroupAndItsFirstDeathWinsOnce) {
  Build({Riflemen({2, 3})});
  spawner->waves[0].rate = 4;
  Begin();
  StartNow();
  ASSERT_TRUE(StepUntil([&] { return spawner->state == State::WAITING; }, 8));
  ASSERT_EQ(spawnTimes.size(), 5u);
  const float speed = Rifleman()->speed;
  for (size_t i = 0; i < 5; ++i) {
    const bool marked = i >= 2;
    EXPECT_EQ(Spawned(i)->winTrigger, marked) << "enemy " << i;
    EXPECT_FLOAT_EQ(Spawned(i)->speed, marked ? 0.9f * speed : speed) << "enemy " << i;
  }

  Kill(Spawned(0));
  EXPECT_EQ(spawner->state, State::WAITING);
  EXPECT_FALSE(core->gameEnded);

  waveCount->text = "";
  Kill(Spawned(3));
  EXPECT_EQ(spawner->state, State::STOP);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(core->gameEnded);
  EXPECT_TRUE(core->gameIsPause);
  EXPECT_TRUE(results->activeSelf());
  EXPECT_EQ(waveCount->text, "1/1");
  EXPECT_EQ(Wins(), 1);

  // A second marked death, say from the same blast, ends nothing again.
  Time::setTimeScale(1);
  core->gameIsPause = false;
  waveCount->text = "";
  Kill(Spawned(2));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(core->gameIsPause);
  EXPECT_EQ(waveCount->text, "");
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

TEST_F(Director, AMarkedDeathAfterTheBaseFellIsNoWin) {
  Build({Riflemen({2})});
  Begin();
  StartNow();
  core->coreHealth = 0;
  Step();
  ASSERT_TRUE(core->gameEnded);
  Time::setTimeScale(1);
  ASSERT_TRUE(Spawned(0)->winTrigger);
  Kill(Spawned(0));
  EXPECT_NE(spawner->state, State::STOP);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

// The win marks ride on the director's last flag, which only a carrier
// clears: an earlier wave whose last group found no drop left hands it on, so
// the final wave comes marked from its first enemy (kept as designed).
TEST_F(Director, AnEarlierWaveWithoutDropsHandsTheWinMarkOnToTheWholeFinalWave) {
  Build({Riflemen({3, 2}, 1), Riflemen({2, 2})});
  for (Wave& w : spawner->waves) w.rate = 4;
  Begin();
  StartNow();
  ASSERT_TRUE(StepUntil([&] { return spawner->nextWave == 1 && spawner->state == State::WAITING; }, 20));
  ASSERT_EQ(spawnTimes.size(), 9u);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Spawned(i)->winTrigger) << "enemy " << i;
  for (size_t i = 5; i < 9; ++i) EXPECT_TRUE(Spawned(i)->winTrigger) << "enemy " << i;
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

// A win stops the battle in its frame: the wave that was spawning is not
// started again, so no enemy comes after it.
TEST_F(Director, AWinDuringSpawningEndsTheSpawns) {
  Build({Riflemen({3})});
  Begin();
  StartNow();
  ASSERT_EQ(spawnTimes.size(), 1u);
  Kill(Spawned(0));
  ASSERT_EQ(spawner->state, State::STOP);
  RunFor(2);
  EXPECT_EQ(spawner->state, State::STOP);
  EXPECT_EQ(spawner->totalEnemyInstantiate, 1);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

// ---- spawning edge cases --------------------------------------------------------

// The pause freezes the battle while the routine waits out its last group; the
// routine ends during the pause, and the wave end still moves on to the next wave.
TEST_F(Director, AWaveWhoseSpawningEndsInAPauseRunsOnce) {
  Build({Riflemen({2}, 2), Riflemen({1}, 2), Riflemen({1}, 2)});
  spawner->waves[0].rate = 1;
  Begin();
  StartNow();
  ASSERT_TRUE(StepUntil([&] { return spawnTimes.size() == 2; }, 2));
  RunFor(1.5f);  // inside the 2 s after the group
  core->PauseTime();
  RunFor(2);
  EXPECT_FALSE(spawner->IsSpawning());
  EXPECT_EQ(spawner->state, State::WAITING);
  core->StartTime();
  ASSERT_TRUE(StepUntil([&] { return spawnTimes.size() == 3; }, 8));
  EXPECT_EQ(spawner->nextWave, 1);
  ASSERT_TRUE(StepUntil([&] { return spawner->state == State::WAITING; }, 8));
  EXPECT_EQ(spawnTimes.size(), 3u);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

struct DirectorNoWait : Director, ::testing::WithParamInterface<float> {};

// A rate of 0 or less spawns a whole group at once, one enemy a frame.
TEST_P(DirectorNoWait, SpawnsTheGroupWithoutWaiting) {
  Build({Riflemen({3, 1}), Riflemen({1})});
  spawner->waves[0].rate = GetParam();
  Begin();
  StartNow();
  ASSERT_TRUE(StepUntil([&] { return spawnTimes.size() == 4; }, 3));
  EXPECT_LE(spawnTimes[2] - spawnTimes[0], 2 * kFrame);
  EXPECT_NEAR(spawnTimes[3] - spawnTimes[0], 2, 4 * kFrame);
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(, DirectorNoWait, ::testing::Values(0.f, -1.f));

struct LevelFault {
  int paths;
  int missingSpawnPoint;  // -1: none
  const char* error;
};
struct DirectorLevelCheck : Director, ::testing::WithParamInterface<LevelFault> {};

// A broken level is reported when it loads, by the name of what is missing,
// and no wave starts.
TEST_P(DirectorLevelCheck, ReportsTheMissingPieceAndStartsNoWave) {
  const LevelFault c = GetParam();
  Build({Riflemen({2})}, c.paths);
  if (c.missingSpawnPoint >= 0) spawner->spawnPoints[c.missingSpawnPoint] = nullptr;
  Begin();
  EXPECT_TRUE(rt.LogContains(c.error));
  EXPECT_EQ(rt.CountLog(LogKind::Error), 1);
  rt.ClearLog();
  spawner->waveCountDown = 0;
  RunFor(1);
  EXPECT_EQ(spawner->state, State::FINISH);
  EXPECT_EQ(spawner->totalEnemyInstantiate, 0);
  EXPECT_TRUE(rt.LogContains("no wave starts"));
  EXPECT_EQ(rt.CountLog(LogKind::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(, DirectorLevelCheck,
                         ::testing::Values(LevelFault{2, -1, "no object tagged \"Path3\""},
                                           LevelFault{3, 1, "spawnPoints[1] is not set"}));

}  // namespace
