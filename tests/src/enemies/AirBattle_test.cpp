// The game's own scenes with the enemy aircraft, headless: the hold-the-line
// battle run through its forty rounds, and the last campaign map with a
// carrier, its transport and paratroopers, an attack plane, a dive bomber and
// a plane shot down.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "battle/Bomb.h"
#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyPlaneAttackBullet.h"
#include "enemies/EnemyPlaneAttackController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/HoldSpawner.h"
#include "enemies/JU87Controller.h"
#include "enemies/LandingPlane.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forces/Unit.h"
#include "progression/ItemManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Plays whole game scenes without a window and judges them by what the live objects, the log and
// the save file hold afterwards. Scene owns the data folder and the runtime; the two battle
// fixtures derived from it load a map and rewrite its waves before the first step, so that the
// director starts from the short version. The tests then place units that can hardly be killed,
// raise the time scale and step until the awaited state shows or a frame limit runs out. The
// folder is declared before the runtime because members are destroyed in reverse order, and the
// runtime works in that folder.
struct Scene : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  MouseController* mc = nullptr;

  // Goes through the controller's own placement, so mc must be set first, and then lifts health
  // and maxHealth together so that the defence outlasts the battle. A later health below maxHealth
  // therefore means the unit was hit. Returns null when the controller places nothing.
  Unit* Place(const char* tmpl, Vec3 at) {
    Unit* u = mc->InstantiateUnitAndPlaceInPosition(Templates::Get(tmpl)->GetComponent<Unit>(), at);
    if (u) u->health = u->maxHealth = 100000;
    return u;
  }
  int Logged(const std::string& text) const {
    int n = 0;
    // The comparison adds 0 or 1, so a log line that holds the text twice still counts once.
    for (const LogLine& l : rt.log()) n += l.message.find(text) != std::string::npos;
    return n;
  }
};

// ---- hold-the-line ------------------------------------------------------------------------

struct HoldTheLineBattle : Scene {
  HoldSpawner* holder = nullptr;
  // The order matters: preference and seed come before the scene is loaded, and the wave is cut
  // down after loading but before the first step.
  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    Random::Seed(5);
    rt.LoadScene("HoldTheLine");
    holder = FindObjectOfType<HoldSpawner>();
    ASSERT_TRUE(holder);
    // Before the first frame: a short record, riflemen only, spawned fast.
    HoldSpawner::Wave& r = holder->waves.at(0);
    // The enemies and count lists go together by index, so both get three entries; the two emptied
    // kinds have a count of 0.
    r.enemies.resize(3);
    r.enemies[1] = r.enemies[2] = nullptr;
    r.count = {1, 0, 0};
    r.rate = 20;
    r.waveTime = 1;
    r.dropDownNumber = 2;
    rt.Step();
    ASSERT_TRUE(Core::instance);
    EXPECT_EQ(Core::instance->gameMode, Core::GameMode::HoldTheLine);
    Core::instance->debugMode = true;  // no level-up panel holds the rounds
    // The round loop stops at gameEnded, so the core must outlast every rifleman who gets through
    // in forty rounds.
    Core::instance->coreHealth = 1000000;
    mc = FindObjectOfType<MouseController>();
    ASSERT_TRUE(mc);
  }
};

TEST_F(HoldTheLineBattle, TheIntroFortyRoundsAndTheWinUnlockEntry13) {
  for (float z : {20.f, 0.f, -20.f})
    for (float x : {-20.f, 10.f}) ASSERT_TRUE(Place("Unit_M1", {x, 0, z}));
  // The curtain slides off once the pools are built, then the intro plays.
  for (int f = 0; f < 600 && holder->state == HoldSpawner::SpawnState::PAUSE; ++f) rt.Step(1.f / 30);
  // The wait above gives up after 600 frames of 1/30 s, that is 20 s; this tells a finished intro
  // from a wait that ran out.
  ASSERT_EQ(holder->state, HoldSpawner::SpawnState::COUNTING);
  EXPECT_FALSE(holder->transitionImage->gameObject()->activeSelf());
  // At scale 8 a step of 1/20 s moves the game by 0.4 s, which brings forty rounds within the
  // limit of 40000 frames.
  Time::setTimeScale(8);
  int rounds = 0;
  for (int f = 0; f < 40000 && !Core::instance->gameEnded; ++f) {
    rt.Step(1.f / 20);
    if (holder->currentWave > rounds) rounds = holder->currentWave;
  }
  EXPECT_TRUE(Core::instance->gameEnded);
  EXPECT_EQ(holder->currentWave, 40);
  // Exactly one line: a win that was handled twice would log two.
  EXPECT_EQ(Logged("You Win window Open!"), 1);
  EXPECT_EQ(holder->waveTextCount->text, " 40");
  // More than one enemy a round on average, although the record set up above asks for a single
  // rifleman.
  EXPECT_GT(holder->totalEnemyInstantiate, 40 * 1);
  // The file is read while the runtime is still alive, so the progress must have been written at
  // the win and not at shutdown.
  std::ifstream f(data / "save.txt");
  std::stringstream s;
  s << f.rdbuf();
  ItemManager* items = Core::instance->itemManager.get();
  // The size check guards the index 13 used below.
  ASSERT_TRUE(items && items->items.size() > 13);
  EXPECT_TRUE(items->items[13].status);
  EXPECT_NE(s.str().find(items->items[13].name), std::string::npos) << "entry 13 in the progress file";
  // The time scale is static and would carry over into whatever runs next.
  Time::setTimeScale(1);
}

// ---- the campaign's waves -----------------------------------------------------------------

// An aircraft that climbs out or ends its run dies unpaid, and a death in the
// last wave wins the battle: no last wave may hold aircraft.
TEST_F(Scene, NoCampaignMapsLastWaveHoldsAircraftAndEveryMapHasCarriers) {
  // One runtime loads the five maps in turn and steps no frame, so the waves are inspected without
  // any battle being played.
  for (const char* level : {"Level1", "Level2", "Level3", "Level4", "Level5"}) {
    rt.LoadScene(level);
    auto* director = FindObjectOfType<WaveSpawner>();
    ASSERT_TRUE(director) << level;
    ASSERT_FALSE(director->waves.empty()) << level;
    int air = 0, carriers = 0;
    for (const WaveSpawner::Wave& w : director->waves) {
      carriers += w.dropDownNumber;
      // Counts entries, not aircraft: a wave that sends five planes through one entry adds 1.
      // Empty entries are skipped by the null test.
      for (const auto& e : w.enemies) air += e && (e->enemyType == EnemyType::Plane || e->enemyType == EnemyType::JU87);
    }
    for (const auto& e : director->waves.back().enemies)
      EXPECT_FALSE(e->enemyType == EnemyType::Plane || e->enemyType == EnemyType::JU87) << level;
    EXPECT_GT(carriers, 0) << level;
    // The first map may do without aircraft; it is not required to have none.
    if (std::string(level) != "Level1") EXPECT_GT(air, 0) << level;
  }
}

// ---- the last campaign map ---------------------------------------------------------------

struct LastMapBattle : Scene {
  WaveSpawner* director = nullptr;
  // Difficulty and enemy factor are static, so they are set here rather than inherited from an
  // earlier test. Both must be in place before the scene loads.
  void SetUp() override {
    Prefs::SetString("Tutorial", "false");
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 1;
    Random::Seed(23);
    rt.LoadScene("Level5");
    director = FindObjectOfType<WaveSpawner>();
    ASSERT_TRUE(director);
    // Before the first frame: one wave of a rifleman, an attack plane and a dive bomber.
    WaveSpawner::Wave wave;
    wave.name = "Wave 1";
    for (const char* kind : {"Enemy_M1", "Unit_Plane_Attack_GR", "Enemy_JU87"}) {
      // The wave refers to the component on the template, and each kind gets its count in the same
      // pass, which keeps the two lists equally long.
      wave.enemies.emplace_back(Templates::Get(kind)->GetComponent<EnemyUnit>());
      wave.count.push_back(1);
    }
    wave.rate = 1;
    wave.waveTime = 300;
    // With a single wave the first is also the last, which is why the test has to hold back the
    // win trigger.
    director->waves = {wave};
    // 180 steps of 1/60 s let three seconds pass before the core and the controller are looked up.
    for (int f = 0; f < 180; ++f) rt.Step(1.f / 60.f);
    ASSERT_TRUE(Core::instance);
    Core::instance->debugMode = true;
    Core::instance->coreHealth = 1000000;
    mc = FindObjectOfType<MouseController>();
    ASSERT_TRUE(mc);
  }
};

// One loop polls for everything at once. Each flag latches when its event is first seen, because
// bullets, bombs and the transport may be gone again by the end.
TEST_F(LastMapBattle, ACarriersTransportPlanesBombersAndAShotDownPlaneAllDoTheirPart) {
  std::vector<Unit*> strafed, bombed;
  for (float z : {50.f, 30.f, 10.f, -10.f, -30.f, -50.f}) {
    strafed.push_back(Place("Unit_M1", {-10, 0, z - 8}));
    for (float x : {52.f, 66.f, 80.f}) bombed.push_back(Place("Unit_M1", {x, 0, z - 6}));
  }
  ASSERT_EQ(bombed.size(), 18u);
  const int money = Core::instance->moneySystem->money;
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle; the
  // transport can vanish while the loop is still running.
  Ref<EnemyUnit> carrier, plane, bomber;
  Ref<LandingPlane> transport;
  bool strafing = false, planeLeft = false, bombsFell = false, landedAndWalked = false;
  float planeGoneAt = 0;
  int planeMoneyAtDeath = -1;
  Time::setTimeScale(2.5f);
  for (int f = 0; f < 4000; ++f) {
    rt.Step(1.f / 30);
    for (EnemyUnit* e : FindObjectsOfType<EnemyUnit>()) {
      // A death in the last wave wins the battle, so the trigger is cleared each frame on every
      // enemy, newcomers included, before the carrier is killed.
      e->winTrigger = false;
      // Paratroopers carry the nameType "Parachute", so the empty name picks the walking rifleman.
      // He is left alone until his third waypoint.
      if (e->enemyType == EnemyType::M1 && e->nameType.empty() && !carrier && e->pathCount >= 3) {
        carrier = e;
        // The mark has to be set before the deadly hit, since it is the death that calls the
        // transport.
        e->SetAirDrop();
        e->TakeDamage(100000, 0, e->transform()->position(), nullptr, 1000, true);
      }
      if (e->enemyType == EnemyType::Plane && !plane) {
        plane = e;
        e->armor = 100000;  // the defence can hardly scratch it
      }
      if (e->enemyType == EnemyType::JU87 && !bomber) {
        bomber = e;
        e->armor = 100000;
      }
      // Being alive, placed, near the ground and no longer landing rules out a jumper who is still
      // in the air or was shot on the way down.
      if (e->nameType == "Parachute" && e->placed && !e->landing && e->transform()->position().y < 1 &&
          e->pathCount > 0 && !e->dead)
        landedAndWalked = true;
    }
    if (!transport)
      if (auto planes = FindObjectsOfType<LandingPlane>(); !planes.empty()) transport = planes[0];
    for (auto* b : FindObjectsOfType<EnemyPlaneAttackBullet>())
      if (b->soldierTag.kind() == EnemyType::Plane) strafing = true;
    for (auto* b : FindObjectsOfType<Bomb>())
      if (b->bombType == Bomb::BombType::Enemy) bombsFell = true;
    // Height and money are taken in the first frame the plane is found inactive, before its pooled
    // object can be used again.
    if (plane && !planeLeft && !plane->gameObject()->activeSelf()) {
      planeLeft = true;
      planeGoneAt = plane->transform()->position().y;
      planeMoneyAtDeath = plane->moneyValue;
    }
    int hurt = 0;
    for (Unit* u : bombed) hurt += u->health < u->maxHealth;
    // Strafing and falling bombs are not awaited here; they are only checked after the loop.
    if (planeLeft && landedAndWalked && hurt > 0 && bomber && !bomber->gameObject()->activeSelf()) break;
  }
  ASSERT_TRUE(carrier);
  // The transport may have come and gone, so three counted paratroopers serve as proof as well.
  EXPECT_TRUE(transport || director->parachute == 3) << "the carrier's death brought no transport";
  EXPECT_EQ(director->parachute, 3);
  EXPECT_TRUE(landedAndWalked) << "no paratrooper landed and walked";
  EXPECT_TRUE(strafing) << "the plane fired nothing";
  EXPECT_TRUE(planeLeft);
  EXPECT_GT(planeGoneAt, 140) << "the plane climbed out";
  EXPECT_EQ(planeMoneyAtDeath, 0) << "and left unpaid";
  EXPECT_TRUE(bombsFell);
  int hurt = 0;
  for (Unit* u : bombed) hurt += u->health < u->maxHealth;
  EXPECT_GT(hurt, 0) << "no bomb hurt a unit";
  ASSERT_TRUE(bomber);
  EXPECT_FALSE(bomber->gameObject()->activeSelf()) << "the bomber left after its run";
  EXPECT_GE(Core::instance->moneySystem->money, money);

  // A second plane, shot down: it dives and blows up near the ground.
  Time::setTimeScale(1);
  auto* pooler = ObjectPooler::Instance;
  ASSERT_TRUE(pooler);
  EnemyUnit* shot = pooler->SpawnEnemyUnitFromPool("Plane", {-40, 90, 10}, Quat(1, 0, 0, 0), 3);
  ASSERT_TRUE(shot);
  // Placing it and stepping once gives the plane a live frame before it is hit.
  shot->SetPlaced(true);
  rt.Step();
  shot->TakeDamage(100000, 0, shot->transform()->position(), nullptr, 1000, true);
  bool blast = false;
  for (int f = 0; f < 600 && shot->gameObject()->activeSelf(); ++f) {
    rt.Step(1.f / 30);
    // Polled every frame, because the effect may be switched off again before the plane is.
    if (GameObject* fx = GameObject::Find("fx_BombExplosion(Clone)"); fx && fx->activeSelf()) blast = true;
  }
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_LT(shot->transform()->position().y, 5) << "it dived to the ground";
  EXPECT_TRUE(blast);
  for (const LogLine& l : rt.log())
    if (l.kind == LogKind::Error && l.message != "OMG") ADD_FAILURE() << l.message;
}

}  // namespace
