// The hold-the-line director on a small battle in code: its intro and
// countdown, the forty rounds of one growing record, the round-end timer,
// award, mega slot, catalogue unlock and win, the bombers, and broken data.
#include "enemies/HoldSpawner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ItemManager.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;
using P = ObjectPooler::Pooltype;

// Builds a small hold-the-line battle in code and drives its director from state to state. After
// an intro that leaves PAUSE, a round runs from COUNTING through SPAWNING and WAITING back to
// COUNTING; the tests wait for these states with Until and then read the money, record, catalogue
// and log. The rounds share one record and change it as they go, so its counts must be read while
// their round is on. Derived fixtures alter the set-up through fields set in their constructors,
// and through Configure, which runs while the director is still inactive.
struct Hold : ::testing::Test {
  TempFolder data;
  // The options need the folder's path, so `data` has to stay declared before `rt`: members are
  // constructed in the order of their declaration.
  Runtime rt{[this] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = std::string(FRONTLINE_FIXTURES_DIR) + "/enemies/content";
    return o;
  }()};
  Core* core = nullptr;
  MoneySystem* money = nullptr;
  MouseController* mc = nullptr;
  ItemManager* items = nullptr;
  HoldSpawner* holder = nullptr;
  ObjectPooler* pool = nullptr;
  GameObject* transition = nullptr;
  Text* count = nullptr;
  // The scene's build index, as the bombers read it.
  int buildIndex = 2;
  // Entries are numbered from 0, so 19 includes entry 13, which the director unlocks. A derived
  // constructor may lower it, as SetUp reads it only afterwards.
  int catalogue = 19;
  bool entry13Owned = false;

  // The templates come from this suite's own content folder, so they are dropped once its last
  // test is done.
  static void TearDownTestSuite() { Templates::UnloadAll(); }
  // Runs before the first frame.
  virtual void Configure() {}

  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
  }

  void SetUp() override {
    Random::Seed(3);
    const std::string scene = data / "Field.json";
    std::ofstream(scene) << R"({"objects": []})";
    SceneManager::LoadFileNow(scene, buildIndex);
    // Starts as the opposite of what the first test expects, so that test sees the director's own
    // write.
    Prefs::SetString("Tutorial", "true");  // the director turns it off

    GameObject* base = GameObject::Create("Core");
    base->tag = "Core";
    money = base->AddComponent<MoneySystem>();
    core = base->AddComponent<Core>();
    core->gameMode = Core::GameMode::HoldTheLine;

    GameObject* im = GameObject::Create("ItemManager");
    im->tag = "ItemManager";
    items = im->AddComponent<ItemManager>();
    for (int i = 0; i < catalogue; ++i) {
      MainItem m;
      m.name = "Kind" + std::to_string(i);
      m.status = i == 0 || (i == 13 && entry13Owned);
      m.available = true;
      items->items.push_back(m);
    }
    GameObject* bar = GameObject::Create("MouseController");
    bar->tag = "MouseController";
    mc = bar->AddComponent<MouseController>();

    GameObject* po = GameObject::Create("ObjectPooler");
    // Inactive while its pools are listed, so that the pooler wakes with the whole list in place.
    po->SetActive(false);
    pool = po->AddComponent<ObjectPooler>();
    for (const char* tag : {"M1", "Bicycle", "Bazooka"}) pool->pools.push_back({tag, Templates::Get("Walker"), P::EnemyUnit, 4});
    pool->pools.push_back({"JU87", Templates::Get("Bomber"), P::EnemyUnit, 2});
    po->SetActive(true);

    GameObject* panel = GameObject::Create("WavePanel");
    Child(panel, "Waiting");
    Text* number = Child(panel, "CountText")->AddComponent<Text>();
    count = GameObject::Create("RoundCount")->AddComponent<Text>();
    transition = GameObject::Create("Transition");
    GameObject* w = GameObject::Create("WaveSpawner");
    w->tag = "WaveSpawner";
    w->SetActive(false);
    holder = w->AddComponent<HoldSpawner>();
    holder->waveText = number;
    holder->waveTextCount = count;
    holder->transitionImage = transition->AddComponent<Image>();
    holder->htlStartAnimator = GameObject::Create("Title")->AddComponent<Animator>();
    // Off from the start, so that finding it enabled later proves the intro switched it on.
    holder->htlStartAnimator->setEnabled(false);
    for (int k = 1; k <= 4; ++k) {
      GameObject* root = GameObject::Create("Path" + std::to_string(k));
      root->tag = "Path" + std::to_string(k);
      // Each path has ten waypoints from x = 0 to 90, at z = 20, 40, 60 or 80, and its spawn point
      // lies 10 units before the first.
      for (int i = 0; i < 10; ++i) Child(root, "P")->transform()->setPosition({10.f * i, 0, 20.f * k});
      GameObject* s = GameObject::Create("Spawn" + std::to_string(k));
      s->transform()->setPosition({-10, 0, 20.f * k});
      holder->spawnPoints.emplace_back(s);
    }
    HoldSpawner::Wave record;
    record.name = "Round";
    // No templates: the rounds run their timers and rules without enemies.
    record.enemies.resize(3);
    record.count = {5, 2, 1};
    record.rate = 1000;
    record.waveTime = 12;
    record.waveAward = 250;
    holder->waves.push_back(record);
    Configure();
    // Last, because the director may only wake when its texts, spawn points and record are all
    // set.
    w->SetActive(true);
    rt.Step();
    // The pools fill over several frames. The loop gives them up to 100 steps and leaves as soon
    // as they are done.
    for (int i = 0; i < 100 && !pool->done; ++i) rt.Step(0.02f);
    // The tests measure durations in seconds, which needs a scale of 1.
    Time::setTimeScale(1);
  }

  // Counts over the whole log of this runtime, set-up included, so an expected 1 means once in the
  // entire test.
  int Logged(const std::string& text) const {
    int n = 0;
    for (const LogLine& l : rt.log()) n += l.message.find(text) != std::string::npos;
    return n;
  }
  void Begin() {
    // The routine runs on an object of its own and not on the director.
    GameObject* curtain = GameObject::Create("Curtain");
    curtain->AddComponent<Image>()->StartRoutine(holder->ShowHTLStart(), "ShowHTLStart");
  }
  // Steps until the director is in `s`, at most `seconds`; the time taken.
  float Until(HoldSpawner::SpawnState s, float seconds, float dt = 1.f / 60) {
    // Returns 0 without a step if the state is already reached, and about `seconds` if it never
    // is. The time alone does not prove arrival, so callers that depend on it check the state too.
    float t = 0;
    while (holder->state != s && t < seconds) {
      rt.Step(dt);
      t += dt;
    }
    return t;
  }
};

TEST_F(Hold, TheIntroThenTheCountdownBringTheFirstRoundAfterElevenAndTwoThirdSeconds) {
  EXPECT_EQ(Prefs::GetString("Tutorial"), "false");
  EXPECT_EQ(holder->waveText->transform()->parent()->gameObject()->name, "VANTIR");
  EXPECT_EQ(holder->state, HoldSpawner::SpawnState::PAUSE);
  Begin();
  EXPECT_TRUE(holder->htlStartAnimator->enabled());
  const float dt = 1.f / 60;
  const float intro = Until(HoldSpawner::SpawnState::COUNTING, 10, dt);
  // 6.67 s of intro and 5 s of countdown make the eleven and two thirds of the test's name.
  EXPECT_NEAR(intro, 6.6666665f, dt);
  EXPECT_FALSE(transition->activeSelf());
  const float countdown = Until(HoldSpawner::SpawnState::SPAWNING, 10, dt);
  EXPECT_NEAR(countdown, 5 + dt, 1.5f * dt) << "five seconds and the gate's frame";
  EXPECT_EQ(count->text, " 1");
  // The record says 5, and the first round has already added one.
  EXPECT_EQ(holder->waves[0].count[0], 6);
  EXPECT_EQ(Logged("this battle has no level-ups"), 1) << "the round start asks for level-up cards";
}

TEST_F(Hold, FortyRoundsGrowTheRecordPayTheirAwardsGrantTheMegaSlotUnlockEntry13AndWin) {
  Begin();
  const float dt = 0.05f;
  std::map<int, std::vector<int>> counts;
  std::vector<float> roundEnds;
  std::vector<int> awards;
  int megaWarnings = 0;
  for (int round = 1; round <= 40; ++round) {
    Until(HoldSpawner::SpawnState::SPAWNING, 60, dt);
    ASSERT_EQ(holder->state, HoldSpawner::SpawnState::SPAWNING) << round;
    // Copied now, because the next round changes the same record.
    counts[round] = holder->waves[0].count;
    // The raise brings the record to 375, yet the award expected for this round is 180, as for the
    // rounds after it.
    if (round == 12) holder->waves[0].waveAward += 125;  // a passive card's raise
    core->stopAnimation = true;                          // level-up cards hold the field: the rounds go on
    Until(HoldSpawner::SpawnState::WAITING, 200, dt);
    // Read while the round is still WAITING. The award is paid on the way to COUNTING, so the
    // difference is this round's alone.
    const int before = money->money;
    const float end = Until(HoldSpawner::SpawnState::COUNTING, 20, dt);
    roundEnds.push_back(end);
    awards.push_back(money->money - before);
    core->stopAnimation = false;
    if (round == 15) {
      rt.Step(dt);
      // The count is taken after one step and compared after another, so a warning repeated in
      // every frame would show.
      megaWarnings = Logged("allMegaUnits[12]");
      rt.Step(dt);
      EXPECT_EQ(Logged("allMegaUnits[12]"), megaWarnings) << "the mega slot comes once";
    }
    if (round == 19) {
      EXPECT_TRUE(items->items[13].status);
      EXPECT_FALSE(items->items[13].available);
      std::ifstream f(data / "save.txt");
      ASSERT_TRUE(f.good());
    }
  }
  EXPECT_EQ(megaWarnings, 1) << "the missing mega slot is warned, once";
  // The rounds picked are those where the growth changes. Up to 15 the first group gains one a
  // round: 5 + 15 = 20. From 16 to 23 it loses one and the second gains two: 20 - 8 = 12 and 2 +
  // 16 = 18. From 24 on the first gains one, the second loses one and the third gains three, so
  // after 17 such rounds round 40 has 29, 1 and 52.
  const std::map<int, std::vector<int>> expected = {{1, {6, 2, 1}},    {15, {20, 2, 1}},  {16, {19, 4, 1}},
                                                    {23, {12, 18, 1}}, {24, {13, 17, 4}}, {40, {29, 1, 52}}};
  for (const auto& [round, c] : expected) EXPECT_EQ(counts[round], c) << "round " << round;
  // The first round end lasts 5 s and the second 3 s, then each is a second longer until 8 s.
  // Going from 3 to 8 takes five additions, the five log lines counted below.
  const float lengths[] = {5, 3, 4, 5, 6, 7, 8, 8, 8};
  for (int r = 0; r < 9; ++r) EXPECT_NEAR(roundEnds[r], lengths[r], 1.5f * dt) << "round " << r + 1;
  for (int r = 0; r < 40; ++r) EXPECT_EQ(awards[r], r < 11 ? 250 : 180) << "round " << r + 1;
  EXPECT_EQ(Logged("add to time"), 5);
  EXPECT_EQ(Logged("You Win window Open!"), 1);
  EXPECT_TRUE(core->gameEnded);
  EXPECT_EQ(Time::timeScale(), 0.f);
  // The win stopped the clock. It has to run again, or the next 30 seconds could not show that no
  // further round starts.
  Time::setTimeScale(1);
  rt.RunFor(30);
  EXPECT_EQ(holder->currentWave, 40) << "no round starts after the win";
  EXPECT_EQ(Logged("You Win window Open!"), 1);
}

struct HoldOwned : Hold {
  // Set in the constructor, because SetUp builds the catalogue from it.
  HoldOwned() { entry13Owned = true; }
};

TEST_F(HoldOwned, AnEntryAlreadyOwnedIsNotSavedAgain) {
  // Removed first, so that only a new save could bring the file back.
  std::filesystem::remove(data / "save.txt");
  // One short of round 19: the end of this wait carries the battle over the unlock without playing
  // 18 rounds.
  holder->currentWave = 18;
  holder->state = HoldSpawner::SpawnState::WAITING;
  rt.RunFor(6);
  ASSERT_EQ(holder->currentWave, 19);
  EXPECT_FALSE(std::filesystem::exists(data / "save.txt"));
}

TEST_F(Hold, TheWinNeverFollowsALostBase) {
  // Set before the call, as a lost base would leave it.
  core->gameEnded = true;
  holder->FinishGame();
  EXPECT_EQ(Logged("You Win window Open!"), 0);
  EXPECT_NE(holder->state, HoldSpawner::SpawnState::STOP);
}

TEST_F(Hold, CarriersSpendTheBattlesBudgetAndTheRoundsLastEnemiesSpendWhatIsLeft) {
  HoldSpawner::Wave& r = holder->waves[0];
  r.enemies = {Templates::Get("HoldRifleman")->GetComponent<EnemyUnit>(),
               Templates::Get("HoldBicycle")->GetComponent<EnemyUnit>(),
               Templates::Get("HoldBazooka")->GetComponent<EnemyUnit>()};
  // The round's start adds one to the first group, so 3 + 1 + 3 = 7 enemies come.
  r.count = {2, 1, 3};
  r.dropDownNumber = 5;
  // A countdown at zero in COUNTING starts the round without the intro.
  holder->waveCountDown = 0;
  holder->state = HoldSpawner::SpawnState::COUNTING;
  Until(HoldSpawner::SpawnState::WAITING, 20);
  std::vector<bool> marks;
  for (auto& g : holder->instantiatedEnemy) marks.push_back(g->GetComponent<EnemyUnit>()->AirDrop());
  ASSERT_EQ(marks.size(), 7u);
  const int made = static_cast<int>(std::count(marks.begin(), marks.end(), true));
  // Each marked enemy costs one from the budget, so the marks and what is left add up to the 5 it
  // began with.
  EXPECT_EQ(made + r.dropDownNumber, 5);
  ASSERT_GT(r.dropDownNumber, 0) << "a seed that leaves budget for the next round";
  // Three enemies of the first group and one of the second come before them, so the last group
  // sits at 4 to 6.
  EXPECT_TRUE(marks[4] && marks[5] && marks[6]) << "the last group's enemies spend the budget";
  EXPECT_EQ(holder->m1, 3);
  EXPECT_EQ(holder->bicycle, 1);
  EXPECT_EQ(holder->bazooka, 3);
  EXPECT_EQ(holder->totalEnemy, 7);
  // The budget is the battle's: the next round spends only what is left.
  holder->waveCountDown = 0;
  holder->state = HoldSpawner::SpawnState::COUNTING;
  rt.Step();
  Until(HoldSpawner::SpawnState::WAITING, 20);
  // The last group alone spent 3 of the 5, so at most 2 were left, and the three enemies of this
  // round's last group can use them up.
  EXPECT_EQ(r.dropDownNumber, 0) << "spent, never restored";
  EXPECT_EQ(holder->instantiatedEnemy[0]->GetComponent<EnemyUnit>()->paths.size(), 4u);
}

struct BomberCase {
  int buildIndex;
  int units;
  bool bomber;
};

struct HoldBombers : Hold, ::testing::WithParamInterface<BomberCase> {
  void Configure() override {}
  // The parameter is already available in the constructor, and the index has to be set before
  // SetUp loads the scene with it.
  HoldBombers() { buildIndex = GetParam().buildIndex; }
};

TEST_P(HoldBombers, ManyUnitsOnTheFieldBringADiveBomberToTheRound) {
  const BomberCase& c = GetParam();
  // Writing the number spares the test from placing sixty units.
  mc->battlefieldUnitNumb = c.units;
  holder->waveCountDown = 0;
  holder->state = HoldSpawner::SpawnState::COUNTING;
  rt.Step();
  EXPECT_EQ(holder->bomber, c.bomber ? 1 : 0);
  if (c.bomber) {
    EnemyUnit* b = holder->instantiatedEnemy.at(0)->GetComponent<EnemyUnit>();
    EXPECT_FLOAT_EQ(b->damage, 3.5f);
    EXPECT_FLOAT_EQ(b->speed, 16);
    EXPECT_FLOAT_EQ(b->transform()->position().y, 90);
    // The record's groups have no templates, so the bomber is the only enemy made.
    EXPECT_EQ(holder->totalEnemy, 1);
  }
}

// Build index 2 needs 60 units and index 1 needs 55, each tried at the limit and one below it.
// Index 4 brings a bomber at 60 too, while index 5 brings none even at 100.
INSTANTIATE_TEST_SUITE_P(Cases, HoldBombers,
                         ::testing::Values(BomberCase{2, 60, true}, BomberCase{2, 59, false}, BomberCase{4, 60, true},
                                           BomberCase{1, 55, true}, BomberCase{1, 54, false},
                                           BomberCase{5, 100, false}));

// ---- broken scene data ------------------------------------------------------------------------

struct HoldBroken : Hold {
  // With ten entries the catalogue ends at index 9, short of the entry that round 19 unlocks.
  HoldBroken() { catalogue = 10; }
  void Configure() override {
    HoldSpawner::Wave& r = holder->waves[0];
    r.enemies = {Templates::Get("Walker")->GetComponent<EnemyUnit>()};  // of no hold-the-line kind
    // One group, where the growth rules work on three.
    r.count = {2};
    pool->pools.clear();
  }
};

TEST_F(HoldBroken, AShortRecordAnUnknownTemplateAndASmallCatalogueAreReportedOnceAndRoundsStillRun) {
  EXPECT_EQ(Logged("needs at least three groups"), 1);
  EXPECT_EQ(Logged("is of no kind hold-the-line spawns"), 1);
  EXPECT_EQ(Logged("entry 13, unlocked after round 19, is missing"), 1);
  holder->currentWave = 18;
  holder->state = HoldSpawner::SpawnState::WAITING;
  for (int i = 0; i < 3; ++i) {
    // Skips the wait, so each pass goes straight to the next round.
    holder->waveCountDown = 0;
    Until(HoldSpawner::SpawnState::SPAWNING, 30);
    Until(HoldSpawner::SpawnState::COUNTING, 60);
  }
  EXPECT_GE(holder->currentWave, 21);
  EXPECT_EQ(holder->waves[0].count.size(), 1u) << "the rules touch only the groups there are";
  EXPECT_EQ(holder->totalEnemy, 0);
  // Checked again after round 19 has gone by: the unlock itself adds no second report.
  EXPECT_EQ(Logged("entry 13, unlocked after round 19, is missing"), 1);
}

struct HoldNoRecord : Hold {
  void Configure() override {
    // The only record has index 0, so 3 lies outside the list.
    holder->nextWave = 3;
    holder->spawnPoints.clear();
  }
};

TEST_F(HoldNoRecord, ARecordIndexOutsideTheListAndNoSpawnPointsAreReportedAndNoRoundStarts) {
  EXPECT_EQ(Logged("nextWave 3 is not one of the 1 records"), 1);
  EXPECT_EQ(Logged("no spawn points"), 1);
  // Called directly, since no round will start to call it. Without spawn points it adds no enemy,
  // as the total below shows.
  holder->InstantiateBomber(2);
  holder->waveCountDown = 0;
  holder->state = HoldSpawner::SpawnState::COUNTING;
  rt.RunFor(2);
  // The countdown is at zero and two seconds have passed, yet the director stays where it was.
  EXPECT_EQ(holder->state, HoldSpawner::SpawnState::COUNTING);
  EXPECT_EQ(holder->totalEnemy, 0);
}

}  // namespace
