/*
 * Runs the endless-style hold-the-line battle as a cycle of countdown, spawning and waiting.
 * Update counts down to StartRound, which starts the SpawnWave routine; when that is done the
 * state becomes WAITING, and a timer, not the death of the enemies, ends the round. WaveCompleted
 * then pays the award and restarts the countdown. The rounds grow because the counts in waves[0]
 * are changed in place between them, until FinishGame stops the battle at round 40. `pathCounter`,
 * the lane of the next enemy, is shared by normal spawns and bombers.
 */
#include "enemies/HoldSpawner.h"

#include <algorithm>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(HoldSpawner);

void HoldSpawner::Wave::Reflect(TypeBuilder<Wave>& t) {
  t.field("name", &Wave::name);
  t.field("enemies", &Wave::enemies);
  t.field("count", &Wave::count);
  t.field("dropDownNumber", &Wave::dropDownNumber);
  t.field("rate", &Wave::rate);
  t.field("waveTime", &Wave::waveTime);
  t.field("waveAward", &Wave::waveAward);
  t.field("totalEnemyNumber", &Wave::totalEnemyNumber);
}

const EnumTable& EnumNames(HoldSpawner::SpawnState) {
  static const EnumTable t{{"SPAWNING", 0}, {"WAITING", 1}, {"COUNTING", 2},
                           {"PAUSE", 3},    {"STOP", 4},    {"FINISH", 5}};
  return t;
}

void HoldSpawner::Reflect(TypeBuilder<HoldSpawner>& t) {
  t.field("waves", &HoldSpawner::waves);
  t.field("nextWave", &HoldSpawner::nextWave);
  t.field("currentWave", &HoldSpawner::currentWave);
  t.field("arrows", &HoldSpawner::arrows);
  t.field("waveText", &HoldSpawner::waveText);
  t.field("waveTextCount", &HoldSpawner::waveTextCount);
  t.field("spawnPoints", &HoldSpawner::spawnPoints);
  t.field("chargingSpawnPoints", &HoldSpawner::chargingSpawnPoints);
  t.field("state", &HoldSpawner::state);
  t.field("waveUI", &HoldSpawner::waveUI);
  t.field("totalEnemyText", &HoldSpawner::totalEnemyText);
  t.field("waveBar", &HoldSpawner::waveBar);
  t.field("htlStartAnimator", &HoldSpawner::htlStartAnimator);
  t.field("prepareForBattle", &HoldSpawner::prepareForBattle);
  t.field("transitionImage", &HoldSpawner::transitionImage);
  t.method("BeginSpawning", &HoldSpawner::BeginSpawning);
  t.method("EndDialogue", &HoldSpawner::EndDialogue);
  t.method("FinishGame", &HoldSpawner::FinishGame);
  t.method("InstantiateBomber", &HoldSpawner::InstantiateBomber);
}

namespace {

int Sum(const std::vector<int>& v) {
  int s = 0;
  for (int c : v) s += c;
  return s;
}

// Pool tag, position and counter of a template, by the spawn table.
struct SpawnRow {
  const char* tag;
  bool air = false;
  bool charging = false;
  // Null for kinds without a counter of their own, such as the sniper; SpawnEnemy tests for it.
  int HoldSpawner::* counter = nullptr;
};

// Matched by the template's object name first, then by its kind.
bool RowOf(const EnemyUnit& e, SpawnRow& row) {
  static const std::pair<const char*, SpawnRow> byName[] = {
      {"Unit_M1_Torvel_GR", {"M1", false, false, &HoldSpawner::m1}},
      {"Unit_Bicycle_GR", {"Bicycle", false, false, &HoldSpawner::bicycle}},
      {"Unit_Bazooka_GR", {"Bazooka", false, false, &HoldSpawner::bazooka}},
      {"Unit_Armored_GR", {"Armored", false, false, &HoldSpawner::armored}},
      {"Unit_Sniper_GR", {"Sniper"}},
      {"Unit_Plane_Attack_GR", {"Plane", true, false, &HoldSpawner::plane}},
  };
  // The name goes first because several of these templates have no case in the switch below. An M1
  // under another object name, for example, matches nothing and is not spawned.
  for (const auto& [name, r] : byName)
    if (e.gameObject()->name == name) {
      row = r;
      return true;
    }
  switch (e.enemyType) {
    case EnemyType::Car: row = {"EnemyCar", false, false, &HoldSpawner::enemyCar}; return true;
    case EnemyType::M1Bayonet: row = {"M1Bayonet", false, true, &HoldSpawner::bayonet}; return true;
    case EnemyType::JU87: row = {"JU87", true, false, &HoldSpawner::bomber}; return true;
    case EnemyType::CarBayonet: row = {"EnemyCarBayonet", false, true, &HoldSpawner::enemyCarBayonet}; return true;
    case EnemyType::Motorcycle:
      // mega2 is tested first, so a template with both flags set spawns as "Mega2Motor".
      row = {e.mega2 ? "Mega2Motor" : e.mega ? "MegaMotor" : "EnemyMotorCycle"};
      return true;
    default: return false;
  }
}

}  // namespace

void HoldSpawner::Awake() {
  // EnemyUnit reads this setting too: "false" selects the normal kill XP and lets slowed or
  // stunned enemies regain their speed.
  Prefs::SetString("Tutorial", "false");
  if (waveText) {
    if (Transform* panel = waveText->transform()->parent()) {
      if (panel->childCount() > 0) waveTextWatting = panel->GetChild(0)->gameObject();
      if (waveTextWatting) waveTextWatting->SetActive(false);
      panel->gameObject()->name = "VANTIR";
      panel->gameObject()->SetActive(false);
    }
  } else {
    Log::Error("HoldSpawner: the field waveText is not set");
  }
  plane = m1 = armored = bicycle = bazooka = 0;
  // The first of the growing waits: EnemyIsAlive copies this into searchCountDown and
  // WaveCompleted then raises it.
  waveTime = 3;
}

void HoldSpawner::Start() {
  instantiatedEnemy.clear();
  if (GameObject* c = GameObject::FindWithTag("Core")) {
    core = c->GetComponent<Core>();
    moneySystem = c->GetComponent<MoneySystem>();
  }
  // Lanes count from 1, so lane n uses spawnPoints[n - 1].
  pathCounter = 1;
  waveCountDown = 5;
  // Length of the first round's wait; later waits come from waveTime.
  searchCountDown = 5;
  inDialogue = false;
  endDialogue = true;
  audioSource = GetComponent<AudioSource>();
  objectPooler = ObjectPooler::Instance;
  totalEnemyInstantiate = totalEnemyKilled = totalEnemy = 0;
  for (Wave& w : waves) w.totalEnemyNumber += Sum(w.count);

  // Broken scene data is reported once here; the director then works around it.
  if (waves.empty() || waves[0].count.size() < 3)
    Log::Error("HoldSpawner: the round record (waves[0]) needs at least three groups; it has " +
               std::to_string(waves.empty() ? 0 : waves[0].count.size()) + ". The round rules change only those it has");
  if (nextWave < 0 || nextWave >= static_cast<int>(waves.size()))
    Log::Error("HoldSpawner: nextWave " + std::to_string(nextWave) + " is not one of the " +
               std::to_string(waves.size()) + " records of waves; no round is spawned");
  if (spawnPoints.empty()) Log::Error("HoldSpawner: the scene has no spawn points (field spawnPoints); nothing spawns");
  for (size_t w = 0; w < waves.size(); ++w)
    for (size_t g = 0; g < waves[w].enemies.size(); ++g) {
      SpawnRow row{};
      const auto& e = waves[w].enemies[g];
      if (!e || !RowOf(*e, row))
        Log::Error("HoldSpawner: waves[" + std::to_string(w) + "].enemies[" + std::to_string(g) + "] ('" +
                   (e ? e->gameObject()->name : std::string("none")) +
                   "') is of no kind hold-the-line spawns; it is skipped");
    }
  // The result is not needed here; the call makes a short catalogue show up in the log at start
  // instead of at round 19.
  Catalogue();
}

// Returns the catalogue only when entry 13 exists, so a caller may index it after a null test.
// Start and EnemyIsAlive both call this, and entryReported keeps the error to one line.
ItemManager* HoldSpawner::Catalogue() {
  ItemManager* items = core ? core->itemManager.get() : nullptr;
  if (!items)
    if (GameObject* i = GameObject::FindWithTag("ItemManager")) items = i->GetComponent<ItemManager>();
  const bool ok = items && items->items.size() >= 14;
  if (!ok && !entryReported) {
    entryReported = true;
    Log::Error("HoldSpawner: the unit catalogue (ItemManager.items) has " +
               std::to_string(items ? items->items.size() : 0) +
               " entries; entry 13, unlocked after round 19, is missing");
  }
  return ok ? items : nullptr;
}

// The record that the round rules change. Spawned is the one that StartRound spawns and
// WaveCompleted pays for; they are the same record when nextWave is 0.
HoldSpawner::Wave* HoldSpawner::Record() { return waves.empty() ? nullptr : &waves[0]; }

HoldSpawner::Wave* HoldSpawner::Spawned() {
  return nextWave >= 0 && nextWave < static_cast<int>(waves.size()) ? &waves[nextWave] : nullptr;
}

Routine HoldSpawner::ShowHTLStart() {
  // Run on the caller's object: the director may be gone when it resumes.
  Ref<HoldSpawner> self(this);
  if (htlStartAnimator) htlStartAnimator->setEnabled(true);
  co_await WaitSeconds{6.6666665f};
  if (!self) co_return;
  self->state = SpawnState::COUNTING;
  self->BeginSpawning();
  if (self->transitionImage) self->transitionImage->gameObject()->SetActive(false);
}

void HoldSpawner::Update() {
  // smgMega makes this happen once, although currentWave stays at 15 for many frames.
  if (currentWave == 15 && !smgMega) {
    smgMega = true;
    if (core && core->mouseController) core->mouseController->EquipMegaUnit(12);
  }
  if (state == SpawnState::COUNTING && waveText) {
    if (waveTextWatting) waveTextWatting->SetActive(true);
    if (Transform* panel = waveText->transform()->parent()) panel->gameObject()->SetActive(true);
  }
  if (state == SpawnState::WAITING) {
    // True only means the wait is still running. Enemies alive when it ends stay on the field into
    // the next round.
    if (EnemyIsAlive()) return;
    WaveCompleted();
    // Drops entries whose object no longer exists; enemies still present stay listed.
    std::erase_if(instantiatedEnemy, [](const Ref<GameObject>& e) { return !e; });
  }
  if (waveCountDown <= 0) {
    if (prepareForBattle && prepareForBattle->gameObject()->activeSelf())
      prepareForBattle->gameObject()->SetActive(false);
    // The countdown stays at or below zero throughout the spawning, so without this test a new
    // round would start every frame.
    if (state != SpawnState::SPAWNING) StartRound();
    return;
  }
  if (state == SpawnState::PAUSE) return;
  // The first pass after a dialogue only sets inDialogue; the countdown goes on from the next
  // frame.
  if (!inDialogue) {
    if (endDialogue) inDialogue = true;
    return;
  }
  if (!endDialogue) return;
  waveCountDown -= Time::deltaTime();
  for (auto& a : arrows)
    if (a && !a->activeSelf()) a->SetActive(true);
  // The cast cuts the fraction, so 4.9 shows as 4 and the last second shows as 0.
  if (waveText) waveText->text = std::to_string(static_cast<int>(waveCountDown));
}

// Prepares the display for one round and starts its spawning. Spawned may be null when nextWave is
// out of range; then nothing changes.
void HoldSpawner::StartRound() {
  // After the win no round starts, whatever the time scale does later.
  if (finished) return;
  Wave* wave = Spawned();
  if (!wave) return;
  totalEnemyCount = static_cast<float>(Sum(wave->count));
  enemySpawndCount = 0;
  if (waveTextWatting) waveTextWatting->SetActive(false);
  Transform* panel = waveText ? waveText->transform()->parent() : nullptr;
  if (panel) panel->gameObject()->SetActive(false);
  // Must come before SpawnWave starts, so that the added enemy already belongs to this round.
  AddNewWaveNumber();
  if (waveUI) {
    GameObject* banner = Instantiate(waveUI->gameObject());
    // currentWave counts finished rounds, so the number shown is one higher.
    if (banner->transform()->childCount() > 1)
      if (auto* t = banner->transform()->GetChild(1)->gameObject()->GetComponent<Text>())
        t->text = std::to_string(currentWave + 1);
    // Gives the banner the scale of the canvas above the wave panel.
    if (panel && panel->parent())
      if (auto* scaler = panel->parent()->gameObject()->GetComponent<CanvasScaler>())
        if (auto* own = banner->GetComponent<CanvasScaler>()) own->scaleFactor = scaler->scaleFactor;
    if (core) core->waveCounterUI = banner;
  }
  const int index = SceneManager::GetActiveScene().buildIndex;
  const int units = core && core->mouseController ? core->mouseController->battlefieldUnitNumb : 0;
  // A crowded battlefield brings bombers: from 55 units in scene 1, from 60 in scenes 2 to 4. With
  // nextWave 0 that is one bomber per round.
  if ((index == 1 && units >= 55) || (index >= 2 && index <= 4 && units >= 60)) InstantiateBomber(nextWave + 1);
  for (auto& a : arrows)
    if (a && a->activeSelf()) a->SetActive(false);
  if (waveTextCount) waveTextCount->text = " " + std::to_string(currentWave + 1);
  Core::UpdateGameStatus(0, 0, 0, 0, currentWave + 1);
  StartRoutine(SpawnWave(nextWave), "SpawnWave");
  if (audioSource) audioSource->Play();
}

void HoldSpawner::AddNewWaveNumber() {
  // The increase is kept, so the first group gains one enemy each round: 5, then 6, then 7, before
  // the changes in EnemyIsAlive.
  if (Wave* r = Record(); r && !r->count.empty()) r->count[0] += 1;
  if (core) core->CheckForStes();
}

// Spawns the groups in order, one enemy at a time. Groups are limited to the shorter of the two
// lists, so a template without a count, or a count without a template, is left out.
Routine HoldSpawner::SpawnWave(int record) {
  state = SpawnState::SPAWNING;
  const size_t groups = std::min(waves[record].enemies.size(), waves[record].count.size());
  for (size_t i = 0; i < groups; ++i) {
    for (int y = 0; y < waves[record].count[i]; ++y) {
      // Fetched again on each pass, so no reference to a record is held across a wait.
      Wave& wave = waves[record];
      if (i == groups - 1) {
        if (y == static_cast<int>(groups) - 1) last = true;
        if (record == static_cast<int>(waves.size()) - 1) last = true;
      }
      // `last` asks SpawnEnemy to give out a remaining air drop even when the random draw fails.
      // An empty template is skipped but still takes its waiting time.
      if (wave.enemies[i]) SpawnEnemy(wave.enemies[i].get(), wave, last);
      // The rate is enemies per second: 2 waits half a second, and zero or less avoids the
      // division.
      co_await WaitSeconds{wave.rate > 0 ? 1.f / wave.rate : 0.f};
    }
    co_await WaitSeconds{2};
  }
  // Hands control back to Update, which now runs the wait.
  state = SpawnState::WAITING;
}

// Takes one enemy from the pool, places it, gives it its lane and updates the counts. Each early
// return leaves the totals and the next lane unchanged.
void HoldSpawner::SpawnEnemy(EnemyUnit* enemy, Wave& wave, bool final) {
  SpawnRow row{};
  if (!RowOf(*enemy, row)) return;  // reported at start
  if (pathCounter < 1 || pathCounter > static_cast<int>(spawnPoints.size()) || !spawnPoints[pathCounter - 1] ||
      !objectPooler)
    return;
  Vec3 position = spawnPoints[pathCounter - 1]->transform()->position();
  // Aircraft start 90 up and 100 off along z; the side depends on the lane, positive from lane 33
  // on.
  if (row.air) position += Vec3(0, 90, pathCounter >= 33 ? 100.f : -100.f);
  // Chargers start at a random charging point but still receive the lane in pathCounter. Without
  // such points, or with an empty entry, they start at the lane's own point.
  if (row.charging && !chargingSpawnPoints.empty())
    if (const auto& c = chargingSpawnPoints[Random::Range(0, static_cast<int>(chargingSpawnPoints.size()))])
      position = c->transform()->position();
  EnemyUnit* e = objectPooler->SpawnEnemyUnitFromPool(row.tag, position, Quat(1, 0, 0, 0), pathCounter);
  if (!e) return;  // the pool has warned
  if (row.counter) this->*row.counter += 1;
  e->SetPlaced(true);
  // A reused enemy that still has its paths keeps them.
  if (e->paths.empty()) e->MakePaths(static_cast<int>(spawnPoints.size()));
  // About four in ten enemies carry a drop while any remain. The number is taken from the record
  // itself, so a drop used in one round is gone for the next.
  if (Random::value() > 0.6f && wave.dropDownNumber >= 1) {
    e->SetAirDrop();
    wave.dropDownNumber -= 1;
  } else if (final && wave.dropDownNumber >= 1) {
    // Cleared so that the forced drop is not repeated for the next enemy.
    last = false;
    e->SetAirDrop();
    wave.dropDownNumber -= 1;
  }
  // Chosen for the next enemy, not this one. The upper bound is exclusive, hence the + 1: ten
  // points give lanes 1 to 10.
  pathCounter = Random::Range(1, static_cast<int>(spawnPoints.size()) + 1);
  totalEnemy += 1;
  totalEnemyInstantiate += 1;
  instantiatedEnemy.emplace_back(e->gameObject());
  if (totalEnemyText) totalEnemyText->text = "Enemy In Battle: " + std::to_string(totalEnemy);
  enemySpawndCount += 1;
  if (waveBar && totalEnemyCount > 0) waveBar->fillAmount = enemySpawndCount / totalEnemyCount;
}

// Runs the timer of the round and, when it ends, does the bookkeeping: it advances currentWave,
// changes the counts for the next round and returns false once. It does not look at the enemies
// themselves.
bool HoldSpawner::EnemyIsAlive() {
  searchCountDown -= Time::deltaTime();
  if (searchCountDown > 0) return true;
  searchCountDown = waveTime;
  currentWave += 1;
  const int k = currentWave;
  Wave* r = Record();
  std::vector<int> none;
  std::vector<int>& count = r ? r->count : none;
  auto change = [&](size_t group, int by) {
    // A group the record does not have is passed over, so short scene data cannot index out of
    // range.
    if (group < count.size()) count[group] += by;
  };
  // Tested from the highest round down, since 40 also satisfies the lower limits. The changes add
  // up: rounds 15 to 22 run eight times, so group 1 gains 16 and group 0 loses 16, less the one
  // that AddNewWaveNumber returns each round.
  if (k >= 40) {
    FinishGame();
  } else if (k >= 23) {
    change(1, -1);
    change(2, 3);
  } else if (k >= 15) {
    change(0, -2);
    change(1, 2);
  }
  // Set before WaveCompleted pays, so the new amount already counts for the round just ended: 250
  // up to round 11, 180 from 12.
  if (r) r->waveAward = k < 12 ? 250 : 180;
  ItemManager* catalogue = k == 19 ? Catalogue() : nullptr;
  if (catalogue) {
    ItemManager& items = *catalogue;
    // The test avoids writing and saving again when the entry is already unlocked.
    if (!items.items[13].status) {
      items.items[13].status = true;
      items.items[13].available = false;
      items.SaveItems(items.items);
    }
  }
  return false;
}

void HoldSpawner::WaveCompleted() {
  // Lengthens the wait by one per round until it reaches 8. searchCountDown was already set from
  // the old value, so the waits run 5, 3, 4, 5, 6, 7, 8 and then stay at 8.
  if (waveTime < 7.5f) {
    waveTime += 1;
    Log::Info("add to time");
  }
  Wave* wave = Spawned();
  if (moneySystem && wave) moneySystem->Add(wave->waveAward);
  if (core) core->AddPoints();
  // This also replaces the STOP set by FinishGame in round 40, so `finished`, not the state, is
  // what keeps StartRound from going on.
  state = SpawnState::COUNTING;
  if (wave) waveCountDown = static_cast<float>(wave->waveTime);
  // The wait has just been reset, so this normally takes one more frame off it and does not
  // advance the round again.
  EnemyIsAlive();
}

// Ends the battle as a win, once, and not if the core has already ended the game. It can be
// reached from EnemyIsAlive or by its registered name.
void HoldSpawner::FinishGame() {
  if (finished || (core && core->gameEnded)) return;
  finished = true;
  state = SpawnState::STOP;
  Log::Info("You Win window Open!");
  if (core) {
    core->ShowUpgradesDetails();
    core->gameIsPause = true;
  }
  // Freezes game time, and with it the countdown in Update.
  Time::setTimeScale(0);
  if (core) core->gameEnded = true;
}

// The killed total rises by one whatever the value; the number in battle drops only while it is
// above zero.
void HoldSpawner::TotalEnemySub(int value) {
  totalEnemyKilled += 1;
  if (totalEnemy > 0) totalEnemy -= value;
}

// Sends bombers in addition to the round. They count in the enemy totals but not in
// enemySpawndCount, so the wave bar ignores them.
void HoldSpawner::InstantiateBomber(int planecount) {
  if (!objectPooler || spawnPoints.empty()) return;
  for (int n = 0; n < planecount; ++n) {
    // Overwrites the shared lane, so the next normal enemy uses the lane of the last bomber drawn.
    pathCounter = Random::Range(1, static_cast<int>(spawnPoints.size()) + 1);
    const auto& point = spawnPoints[pathCounter - 1];
    // An empty spawn point costs this bomber; no other lane is tried.
    if (!point) continue;
    EnemyUnit* e = objectPooler->SpawnEnemyUnitFromPool("JU87", point->transform()->position() + Vec3(0, 90, 0),
                                                        Quat(1, 0, 0, 0), pathCounter);
    if (!e) continue;
    bomber += 1;
    totalEnemy += 1;
    totalEnemyInstantiate += 1;
    instantiatedEnemy.emplace_back(e->gameObject());
    // Replaces the damage and speed that the pool delivered, for these extra bombers only; a JU87
    // from SpawnEnemy keeps its own.
    e->damage = 3.5f;
    e->speed = 16;
    e->SetPlaced(true);
    if (e->paths.empty()) e->MakePaths(static_cast<int>(spawnPoints.size()));
  }
}
