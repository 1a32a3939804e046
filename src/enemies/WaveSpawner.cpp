/*
 * Drives the campaign battle as a state machine that Update steps once a frame. COUNTING runs
 * waveCountDown to zero, StartWave prepares a wave and launches SpawnWave, that routine goes
 * through SPAWNING to WAITING, and there a timer, not the number of living enemies, ends the wave;
 * WaveCompleted then pays and sets the next countdown. Awake must adjust the wave records before
 * Start sums them and CheckLevel tests them. The base's stopAnimation halts both the clock and the
 * spawning, and FinishGame ends the battle from outside this loop.
 */
#include "enemies/WaveSpawner.h"

#include <algorithm>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "battle/UvMapOffset.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "forces/UpgradesManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/DialogueManager.h"
#include "menus/DialogueTrigger.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(WaveSpawner);

void WaveSpawner::Wave::Reflect(TypeBuilder<Wave>& t) {
  t.field("name", &Wave::name);
  t.field("enemies", &Wave::enemies);
  t.field("count", &Wave::count);
  t.field("dropDownNumber", &Wave::dropDownNumber);
  t.field("rate", &Wave::rate);
  t.field("waveTime", &Wave::waveTime);
  t.field("waveAward", &Wave::waveAward);
  t.field("totalEnemyNumber", &Wave::totalEnemyNumber);
}

const EnumTable& EnumNames(WaveSpawner::SpawnState) {
  static const EnumTable t{{"SPAWNING", 0}, {"WAITING", 1}, {"COUNTING", 2},
                           {"PAUSE", 3},    {"STOP", 4},    {"FINISH", 5}};
  return t;
}

void WaveSpawner::Reflect(TypeBuilder<WaveSpawner>& t) {
  t.field("waves", &WaveSpawner::waves);
  t.field("nextWave", &WaveSpawner::nextWave);
  t.field("arrows", &WaveSpawner::arrows);
  t.field("waveText", &WaveSpawner::waveText);
  t.field("waveTextCount", &WaveSpawner::waveTextCount);
  t.field("spawnPoints", &WaveSpawner::spawnPoints);
  t.field("chargingSpawnPoints", &WaveSpawner::chargingSpawnPoints);
  t.field("timeBetweenWaves", &WaveSpawner::timeBetweenWaves);
  t.field("waveCountDown", &WaveSpawner::waveCountDown);
  t.field("searchCountDown", &WaveSpawner::searchCountDown);
  t.field("state", &WaveSpawner::state);
  t.field("win", &WaveSpawner::win);
  t.field("waveUI", &WaveSpawner::waveUI);
  t.field("totalEnemyText", &WaveSpawner::totalEnemyText);
  t.field("waveBar", &WaveSpawner::waveBar);
  t.field("commanderChargeEffect", &WaveSpawner::commanderChargeEffect);
  t.field("prepareForBattle", &WaveSpawner::prepareForBattle);
  t.field("enemyCaptins", &WaveSpawner::enemyCaptins);
  t.field("devMode", &WaveSpawner::devMode);
  t.field("wavesParent", &WaveSpawner::wavesParent);
  t.field("inputFieldSprite", &WaveSpawner::inputFieldSprite);
  t.method("EndDialogue", &WaveSpawner::EndDialogue);
  t.method("BeginSpawning", &WaveSpawner::BeginSpawning);
  t.method("FinishGame", &WaveSpawner::FinishGame);
  t.method("InstantiateBomber", &WaveSpawner::InstantiateBomber);
}

namespace {

// Three cases count: "true" is the tutorial, "false" takes the difficulty table in Awake, and an
// empty setting starts the countdown like "false" but keeps the level's own rates and counts.
std::string TutorialSetting() { return Prefs::GetString("Tutorial"); }
bool Tutorial() { return TutorialSetting() == "true"; }

// By difficulty 0, 1 and 2 (any other value plays as 2).
struct DifficultyRow {
  // rate is the starting number of spawns a second; StartWave adds rateOverLifeTime times the wave
  // index and difficultyRate for each full ten placed units, and holds the sum to cap.
  float rate, difficultyRate, rateOverLifeTime, factor, cap;
};
const DifficultyRow& RowFor(int difficulty) {
  static const DifficultyRow rows[] = {
      {0.3f, 0.2f, 0.02f, 0.5f, 1.4f}, {0.6f, 0.35f, 0.05f, 0.7f, 1.8f}, {0.8f, 0.45f, 0.1f, 0.9f, 2.0f}};
  return rows[difficulty == 0 ? 0 : difficulty == 1 ? 1 : 2];
}

int Sum(const std::vector<int>& v) {
  int s = 0;
  for (int c : v) s += c;
  return s;
}

// The wait between two spawns of a group: none for a rate of 0 or less.
WaitSeconds SpawnGap(float rate) { return WaitSeconds{rate > 0 ? 1.f / rate : 0.f}; }

// Pool tag, position offset and counter of a template, by the spawn table.
struct SpawnRow {
  const char* tag;
  bool air = false;
  bool charging = false;
  // Null for a kind that has no counter of its own; SpawnEnemy then adds nothing.
  int WaveSpawner::* counter = nullptr;
};

// The first matching row wins: the rifleman kind, then four template names,
// then the other kinds.
bool RowOf(const EnemyUnit& e, SpawnRow& row) {
  static const std::pair<const char*, SpawnRow> byName[] = {
      {"Unit_Bicycle_GR", {"Bicycle", false, false, &WaveSpawner::bicycle}},
      {"Unit_Bazooka_GR", {"Bazooka", false, false, &WaveSpawner::bazooka}},
      {"Unit_Armored_GR", {"Armored", false, false, &WaveSpawner::armored}},
      {"Unit_Sniper_GR", {"Sniper"}},
      {"Unit_Plane_Attack_GR", {"Plane", true, false, &WaveSpawner::plane}},
  };
  static const std::pair<EnemyType, SpawnRow> byKind[] = {
      {EnemyType::Car, {"EnemyCar", false, false, &WaveSpawner::enemyCar}},
      {EnemyType::M1Bayonet, {"M1Bayonet", false, true, &WaveSpawner::bayonet}},
      {EnemyType::JU87, {"JU87", true, false, &WaveSpawner::bomber}},
      {EnemyType::CarBayonet, {"EnemyCarBayonet", false, true, &WaveSpawner::enemyCarBayonet}},
      {EnemyType::Motorcycle, {"EnemyMotorCycle"}},
      {EnemyType::Tank, {"Tank"}},
      {EnemyType::HT_VE, {"HT_VE"}},
      {EnemyType::M2_Mortar, {"EnemyM2", false, false, &WaveSpawner::armored}},
      {EnemyType::BigTank, {"BigTank"}},
  };
  if (e.enemyType == EnemyType::M1) {
    row = {"M1", false, false, &WaveSpawner::m1};
    return true;
  }
  for (const auto& [name, r] : byName)
    if (e.gameObject()->name == name) {
      row = r;
      return true;
    }
  for (const auto& [kind, r] : byKind)
    if (e.enemyType == kind) {
      row = r;
      return true;
    }
  return false;
}

}  // namespace

void WaveSpawner::Awake() {
  if (Tutorial()) enemyNumberFactor = 1;
  if (waveText) {
    if (Transform* parent = waveText->transform()->parent()) {
      if (parent->childCount() > 0) waveTextWatting = parent->GetChild(0)->gameObject();
      if (waveTextWatting) waveTextWatting->SetActive(false);
      parent->gameObject()->SetActive(false);
    }
  } else {
    Log::Error("WaveSpawner: the field waveText is not set");
  }
  plane = m1 = armored = bicycle = bazooka = 0;
  commanderController = FindObjectOfType<NewCommanderController>();
  if (TutorialSetting() != "false") return;
  const DifficultyRow& row = RowFor(ItemManager::difficulty);
  for (Wave& w : waves) {
    w.rate = row.rate;
    // The cast cuts fractions off, so max keeps a small group, even one listed as 0, at one enemy.
    for (int& c : w.count) c = std::max(1, static_cast<int>(enemyNumberFactor * static_cast<float>(c)));
  }
  difficultyRate = row.difficultyRate;
  rateOverLifeTime = row.rateOverLifeTime;
  enemyNumberFactor = row.factor;
}

// Goes through the whole level instead of stopping at the first finding, so that one start logs
// them all. A false result, kept in levelOk, makes StartWave refuse to begin; a wrong waypoint
// number, missing charging points or missing captains are logged but let the battle run.
bool WaveSpawner::CheckLevel() {
  bool ok = true;
  if (spawnPoints.empty()) {
    Log::Error("WaveSpawner: the level has no spawn points (field spawnPoints)");
    ok = false;
  }
  for (size_t k = 0; k < spawnPoints.size(); ++k) {
    if (!spawnPoints[k]) {
      Log::Error("WaveSpawner: spawnPoints[" + std::to_string(k) + "] is not set");
      ok = false;
    }
    const std::string tag = "Path" + std::to_string(k + 1);
    GameObject* path = GameObject::FindWithTag(tag);
    if (!path) {
      Log::Error("WaveSpawner: spawn point " + std::to_string(k + 1) + " has no path: no object tagged \"" + tag +
                 "\"");
      ok = false;
      continue;
    }
    int waypoints = 0;
    // Walks the path's descendants with a stack; an inactive object is left out together with
    // everything below it.
    std::vector<Transform*> stack(path->transform()->children().begin(), path->transform()->children().end());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (!t->gameObject()->activeSelf()) continue;
      ++waypoints;
      stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    if (waypoints != 10)
      Log::Error("WaveSpawner: path \"" + tag + "\" ('" + path->name + "') has " + std::to_string(waypoints) +
                 " waypoints; a path has 10");
  }
  for (size_t w = 0; w < waves.size(); ++w) {
    const Wave& wave = waves[w];
    const std::string where = "WaveSpawner: waves[" + std::to_string(w) + "] ('" + wave.name + "')";
    // SpawnWave reads both lists with one index, so a longer list would leave groups without a
    // partner.
    if (wave.enemies.size() != wave.count.size()) {
      Log::Error(where + ": enemies has " + std::to_string(wave.enemies.size()) + " groups, count " +
                 std::to_string(wave.count.size()));
      ok = false;
    }
    for (size_t g = 0; g < wave.enemies.size(); ++g) {
      SpawnRow row{};
      if (!wave.enemies[g]) {
        Log::Error(where + ": enemies[" + std::to_string(g) + "] is not set");
        ok = false;
      } else if (!RowOf(*wave.enemies[g], row)) {
        Log::Error(where + ": enemies[" + std::to_string(g) + "] ('" + wave.enemies[g]->gameObject()->name +
                   "') is of no kind the director can spawn");
        ok = false;
      } else if (row.charging && chargingSpawnPoints.empty()) {
        Log::Error(where + ": enemies[" + std::to_string(g) +
                   "] starts at a charging spawn point, and the level has none; it starts on its path");
      }
    }
  }
  if (enemyCaptins.empty()) Log::Error("WaveSpawner: the level has no enemy captain (field enemyCaptins)");
  return ok;
}

void WaveSpawner::HideHint() {
  if (prepareForBattle && prepareForBattle->gameObject()->activeSelf()) prepareForBattle->gameObject()->SetActive(false);
}

void WaveSpawner::Start() {
  gameended = false;
  stateBeforePause = SpawnState::STOP;
  instantiatedEnemy.clear();
  if (GameObject* u = GameObject::FindWithTag("UpgradesManager")) upgradesManager = u->GetComponent<UpgradesManager>();
  GameObject* c = GameObject::FindWithTag("Core");
  if (c) core = c->GetComponent<Core>();
  pathCounter = 1;
  const std::string tutorial = TutorialSetting();
  if (tutorial == "false" || tutorial.empty()) {
    state = SpawnState::COUNTING;
  } else {
    HideHint();
    state = SpawnState::PAUSE;
  }
  waveCountDown = 15;
  searchCountDown = 5;
  if (c) moneySystem = c->GetComponent<MoneySystem>();
  dialogueManager = FindObjectOfType<DialogueManager>();
  dialogueTrigger = FindObjectOfType<DialogueTrigger>();
  inDialogue = false;
  endDialogue = true;
  audioSource = GetComponent<AudioSource>();
  if (devMode) InstantiateMainWaves();
  objectPooler = ObjectPooler::Instance;
  totalEnemyInstantiate = totalEnemyKilled = totalEnemy = 0;
  // Added to what the record already holds: groups of 5 and 3 raise a 0 to 8. StartWave sizes the
  // commander's magazine from it.
  for (Wave& w : waves) w.totalEnemyNumber += Sum(w.count);
  levelOk = CheckLevel();
}

// The order of the tests matters: a freeze or the tutorial stops everything here, the end states
// return before a new wave can begin, and a wave that ends in this frame falls through to the
// countdown that WaveCompleted has just set.
void WaveSpawner::Update() {
  if ((core && core->stopAnimation) || Tutorial()) return;
  if (state == SpawnState::STOP) {
    // The battle is won: only the text is left to change.
    if (!EnemyIsAlive() && waveText) waveText->text = "Game Over!";
    return;
  }
  if (state == SpawnState::FINISH) {
    if (totalEnemyInstantiate != totalEnemyKilled) gameended = true;
    return;
  }
  if (state == SpawnState::WAITING) {
    if (EnemyIsAlive()) return;
    WaveCompleted();
    std::erase_if(instantiatedEnemy, [](const Ref<GameObject>& e) { return !e; });
  }
  if (waveCountDown > 0) {
    if (state == SpawnState::PAUSE) return;
    // The first frame here just sets inDialogue; from the next one on the clock runs while
    // endDialogue is true and stands still while it is false.
    if (inDialogue) {
      if (endDialogue && !(core && core->stopAnimation)) waveCountDown -= Time::deltaTime();
    } else if (endDialogue) {
      inDialogue = true;
    }
    return;
  }
  HideHint();
  // The countdown stays at or below zero while a wave spawns, so without this test StartWave would
  // run again in each frame.
  if (state == SpawnState::SPAWNING) return;
  StartWave();
}

// Begins the wave at nextWave. Its rate has to be final before SpawnWave is launched, because the
// routine takes its own copy of the record.
void WaveSpawner::StartWave() {
  if (nextWave < 0 || nextWave >= static_cast<int>(waves.size())) {
    Log::Error("WaveSpawner: no wave " + std::to_string(nextWave) + " (the level has " +
               std::to_string(waves.size()) + ")");
    // FINISH stops Update from coming back here and logging the same error frame after frame.
    state = SpawnState::FINISH;
    return;
  }
  if (!levelOk) {
    Log::Error("WaveSpawner: the level's spawn points or waves are broken (see above); no wave starts");
    state = SpawnState::FINISH;
    return;
  }
  Wave& wave = waves[nextWave];
  // Held until SpawnWave has run out; WaveCompleted moves nextWave on when it is clear.
  inSpwning = true;
  totalEnemyCount = static_cast<float>(Sum(wave.count));
  enemySpawndCount = 0;
  if (waveUI) {
    GameObject* banner = Instantiate(waveUI->gameObject());
    if (banner->transform()->childCount() > 1)
      if (auto* t = banner->transform()->GetChild(1)->gameObject()->GetComponent<Text>())
        t->text = std::to_string(nextWave + 1);
    if (waveText && waveText->transform()->parent() && waveText->transform()->parent()->parent())
      if (auto* scaler = waveText->transform()->parent()->parent()->gameObject()->GetComponent<CanvasScaler>())
        if (auto* own = banner->GetComponent<CanvasScaler>()) own->scaleFactor = scaler->scaleFactor;
    if (core) core->waveCounterUI = banner;
  }
  if (!Tutorial()) {
    int placedUnits = core && core->mouseController ? core->mouseController->battlefieldUnitNumb : 0;
    // The increase is stored in the record. At difficulty 1, wave index 4 and 25 placed units: 0.6
    // + 0.05 * 4 + 0.35 * 2 = 1.5 spawns a second, the units being counted in whole tens.
    wave.rate += rateOverLifeTime * static_cast<float>(nextWave) + difficultyRate * static_cast<float>(placedUnits / 10);
  }
  // With 45 units the same wave would reach 2.2 and is held to 1.8.
  wave.rate = std::min(wave.rate, RowFor(ItemManager::difficulty).cap);
  for (auto& a : arrows)
    if (a && a->activeSelf()) a->SetActive(false);
  if (waveTextCount) waveTextCount->text = std::to_string(nextWave + 1) + "/" + std::to_string(waves.size());
  Core::UpdateGameStatus(0, 0, 0, 0, nextWave + 1);
  // Set now but not counted down during SPAWNING, so the wave's seconds begin once spawning is
  // over.
  searchCountDown = static_cast<float>(wave.waveTime);
  StartRoutine(SpawnWave(wave), "SpawnWave");
  if (audioSource) audioSource->Play();
  for (auto& captain : enemyCaptins)
    if (captain) captain->SetBool("Attack", true);
  // Two shots for up to 15 enemies, else one per 8, then 70 percent cut to a whole number: 10
  // enemies give 1, 40 give 3.
  int shots = static_cast<int>(0.7f * static_cast<float>(wave.totalEnemyNumber <= 15 ? 2 : wave.totalEnemyNumber / 8));
  if (commanderController) {
    commanderController->SetCommanderMags(shots, shots);
    commanderController->UpdateAmmo();
  }
  if (commanderChargeEffect) commanderChargeEffect->Play();
}

// Works as a timer: no enemy is looked at. It answers false for the one call in which the time
// runs out, then rearms itself with waveTime; a freeze answers true and costs no time.
bool WaveSpawner::EnemyIsAlive() {
  if (core && core->stopAnimation) return true;
  searchCountDown -= Time::deltaTime();
  if (searchCountDown <= 0) {
    searchCountDown = waveTime;
    return false;
  }
  return true;
}

void WaveSpawner::WaveCompleted() {
  if (core && core->stopAnimation) return;
  for (auto& a : arrows)
    if (a && !a->activeSelf()) a->SetActive(true);
  if (waveText) waveText->text = std::to_string(static_cast<int>(waveCountDown));
  // Award and pause come from the wave just ended, so nextWave must not move before they are read.
  const Wave& ended = waves[nextWave];
  if (moneySystem) moneySystem->Add(ended.waveAward);
  if (core) {
    core->extraReward = false;
    core->AddPoints();
  }
  state = SpawnState::COUNTING;
  // waveTime serves twice: 10 means 10 s of waiting after the spawning and another 10 s before the
  // next wave.
  waveCountDown = static_cast<float>(ended.waveTime);
  if (nextWave + 1 > static_cast<int>(waves.size()) - 1 && !EnemyIsAlive()) {
    state = SpawnState::FINISH;
  } else if (!inSpwning) {
    // With inSpwning still set the index stays, and the same wave would start again.
    nextWave += 1;
  }
}

// Runs beside Update and owns its copy of the wave, so the drops it uses up leave the record in
// waves as it was. Both loop indices survive a freeze: the routine waits in place and goes on with
// the same enemy.
Routine WaveSpawner::SpawnWave(Wave _wave) {
  if (core && core->stopAnimation) co_return;
  if (!Tutorial()) state = SpawnState::SPAWNING;
  const size_t groups = _wave.count.size();
  for (size_t i = 0; i < groups && i < _wave.enemies.size(); ++i) {
    for (int y = 0; y < _wave.count[i]; ++y) {
      while (core && core->stopAnimation) {
        inSpwning = true;
        co_await WaitSeconds{0.2f};
      }
      if (i == _wave.enemies.size() - 1) {
        if (!enemyCaptins.empty() && enemyCaptins[0] && enemyCaptins[0]->GetBool("Attack"))
          for (auto& captain : enemyCaptins)
            if (captain) captain->SetBool("Attack", false);
        if (y == static_cast<int>(groups) - 1) last = true;
      }
      // In the final wave this holds for the whole last group, so each of its enemies reaches
      // SpawnEnemy as last and can carry winTrigger.
      if (i == groups - 1 && nextWave == static_cast<int>(waves.size()) - 1) last = true;
      if (_wave.enemies[i]) SpawnEnemy(_wave.enemies[i].get(), _wave, last);
      co_await SpawnGap(_wave.rate);
    }
    co_await WaitSeconds{2};
  }
  // Cleared even when the battle is frozen now, so that the wave end moves on.
  inSpwning = false;
  state = SpawnState::WAITING;
}

// Takes up a wave at group i and enemy y, on its own copy like SpawnWave, and puts the state back
// to SPAWNING so that Update starts no wave meanwhile.
Routine WaveSpawner::ResumeSpawnWave(Wave _wave, int i, int y) {
  if (core && core->stopAnimation) co_return;
  state = SpawnState::SPAWNING;
  const int groups = static_cast<int>(_wave.count.size());
  for (; i < groups && i < static_cast<int>(_wave.enemies.size()); ++i) {
    for (; y < _wave.count[i]; ++y) {
      if (i == static_cast<int>(_wave.enemies.size()) - 1 && y == groups - 1) last = true;
      if (i == groups - 1 && nextWave == static_cast<int>(waves.size()) - 1) {
        Log::Info("i: " + std::to_string(i) + " , Y: " + std::to_string(y) + " , wave number!:" +
                  std::to_string(groups - 1) + " , waves length: " + std::to_string(waves.size() - 1) +
                  " , nwxt wave: " + std::to_string(nextWave));
        last = true;
      }
      if (_wave.enemies[i]) SpawnEnemy(_wave.enemies[i].get(), _wave, last);
      Log::Info("Spwan From Resume!");
      co_await SpawnGap(_wave.rate);
    }
    co_await WaitSeconds{2};
  }
  if (!(core && core->stopAnimation)) state = SpawnState::WAITING;
}

// Path numbers start at 1 and the list at 0, so path 3 reads element 2. Callers skip the enemy on
// nullptr.
GameObject* WaveSpawner::SpawnPointOfPath(int number) const {
  if (number < 1 || number > static_cast<int>(spawnPoints.size()) || !spawnPoints[number - 1]) {
    Log::Error("WaveSpawner: no spawn point for path " + std::to_string(number) + " (the level has " +
               std::to_string(spawnPoints.size()) + ")");
    return nullptr;
  }
  return spawnPoints[number - 1].get();
}

// Uses _enemy as a template for the table lookup; the enemy that fights comes from the pool and is
// set up here. It normally starts on the path that the previous call drew, or on path 1 at first.
void WaveSpawner::SpawnEnemy(EnemyUnit* _enemy, Wave& wave, bool _last) {
  if (Tutorial() && wave.name == "Wave 3" && !upgradeDone) {
    if (dialogueManager) StartRoutine(dialogueManager->Stop(6), "Stop");
    upgradeDone = true;
  }
  SpawnRow row{};
  if (!RowOf(*_enemy, row)) {
    Log::Error("WaveSpawner: '" + _enemy->gameObject()->name + "' is of no kind the director can spawn");
    return;
  }
  const EnemyType kind = _enemy->enemyType;
  // In this scene the vehicles draw their path anew. The upper bound is exclusive: 24 points give
  // 1 to 24, 40 give 1 to 30.
  if (SceneManager::GetActiveScene().buildIndex == 4 &&
      (kind == EnemyType::Car || kind == EnemyType::CarBayonet || kind == EnemyType::Motorcycle ||
       kind == EnemyType::HT_VE)) {
    // Up to thirty lanes, as many as the level has.
    pathCounter = Random::Range(1, std::min<int>(30, static_cast<int>(spawnPoints.size())) + 1);
  }
  GameObject* point = SpawnPointOfPath(pathCounter);
  if (!point || !objectPooler) return;
  Vec3 position = point->transform()->position();
  // Aircraft start 90 up and 100 off along z, the side depending on whether the path number is
  // above 32.
  if (row.air) position += Vec3(0, 90, pathCounter > 32 ? 100.f : -100.f);
  if (row.charging && !chargingSpawnPoints.empty()) {
    // The start position changes but the path number stays, so the enemy still belongs to its
    // path.
    const auto& c = chargingSpawnPoints[Random::Range(0, static_cast<int>(chargingSpawnPoints.size()))];
    if (c) position = c->transform()->position();
  }
  EnemyUnit* e = objectPooler->SpawnEnemyUnitFromPool(row.tag, position, Quat(1, 0, 0, 0), pathCounter);
  if (!e) return;
  if (row.counter) this->*row.counter += 1;
  if (kind == EnemyType::M2_Mortar || kind == EnemyType::BigTank) e->mySpawnPoint = point;
  if (kind == EnemyType::Tank) {
    for (int child : {1, 2})
      if (e->transform()->childCount() > child)
        if (auto* scroll = e->transform()->GetChild(child)->gameObject()->GetComponent<UvMapOffset>())
          scroll->setEnabled(true);
    if (Tutorial()) e->TakeDamage(400, 0, Vec3(0), nullptr, 1000, true);
  }
  e->SetPlaced(true);
  if (dialogueManager) dialogueManager->unitsInField.emplace_back(e);
  if (e->paths.empty()) e->MakePaths(static_cast<int>(spawnPoints.size()));
  // About two in five enemies become carriers while drops are left. wave is the routine's copy, so
  // the number counts down within this wave.
  if (Random::value() > 0.6f && wave.dropDownNumber > 0) {
    e->SetAirDrop();
    wave.dropDownNumber -= 1;
  } else if (_last && wave.dropDownNumber > 0) {
    // Clears the member; the parameter _last keeps its value, so this enemy can still be marked
    // for the win below.
    last = false;
    e->SetAirDrop();
    wave.dropDownNumber -= 1;
  }
  pathCounter = Random::Range(1, static_cast<int>(spawnPoints.size()) + 1);
  // totalEnemy falls again in TotalEnemySub, while totalEnemyInstantiate keeps growing through the
  // battle.
  totalEnemy += 1;
  totalEnemyInstantiate += 1;
  instantiatedEnemy.emplace_back(e->gameObject());
  if (totalEnemyText) totalEnemyText->text = "Enemy In Battle: " + std::to_string(totalEnemy);
  enemySpawndCount += 1;
  // 5 spawned of 20 fill a quarter; the test avoids dividing by zero for a wave without enemies.
  if (waveBar && totalEnemyCount > 0) waveBar->fillAmount = enemySpawndCount / totalEnemyCount;
  if (nextWave + 1 == static_cast<int>(waves.size()) && _last) {
    e->winTrigger = true;
    e->speed *= 0.9f;
  }
  if (e->healthBarCanvas) e->healthBarCanvas->setEnabled(false);
}

void WaveSpawner::FinishGame() {
  // A blast that kills two marked enemies, or a loss in the same frame,
  // must not end the battle a second time.
  if (finished || (core && core->gameEnded)) return;
  finished = true;
  state = SpawnState::STOP;
  if (waveTextCount) waveTextCount->text = std::to_string(waves.size()) + "/" + std::to_string(waves.size());
  if (core) {
    core->ShowUpgradesDetails();
    core->gameIsPause = true;
  }
  // Stops scaled time, and with it deltaTime and the WaitSeconds of running routines; real-time
  // waits go on.
  Time::setTimeScale(0);
  // Raised last, so ShowUpgradesDetails still runs with gameEnded false.
  if (core) core->gameEnded = true;
}

// The kills rise by one a call whatever value is; value is taken from the enemies in battle alone,
// and not once that count is 0.
void WaveSpawner::TotalEnemySub(int value) {
  totalEnemyKilled += 1;
  if (totalEnemy > 0) totalEnemy -= value;
}

// Adds bombers outside the wave list: they enter the enemy totals but not the wave bar. A missing
// point or an empty pool costs one plane, not the rest.
void WaveSpawner::InstantiateBomber(int planecount) {
  if (!objectPooler || spawnPoints.empty()) return;
  for (int n = 0; n < planecount; ++n) {
    // pathCounter is shared with SpawnEnemy, so the last draw here is also what the next wave
    // enemy finds.
    pathCounter = Random::Range(1, static_cast<int>(spawnPoints.size()) + 1);
    GameObject* point = SpawnPointOfPath(pathCounter);
    if (!point) continue;
    EnemyUnit* e = objectPooler->SpawnEnemyUnitFromPool("JU87", point->transform()->position() + Vec3(0, 70, 0),
                                                        Quat(1, 0, 0, 0), pathCounter);
    if (!e) continue;
    bomber += 1;
    totalEnemy += 1;
    totalEnemyInstantiate += 1;
    instantiatedEnemy.emplace_back(e->gameObject());
    e->damage = 3.5f;
    e->speed = 16;
    e->SetPlaced(true);
    if (e->paths.empty()) e->MakePaths(static_cast<int>(spawnPoints.size()));
  }
}

// Developer aid, run by Start in devMode: builds a label and an input box per wave under
// wavesParent. The loop reads the waves without changing them.
void WaveSpawner::InstantiateMainWaves() {
  if (!wavesParent) return;
  for (const Wave& w : waves) {
    GameObject* entry = GameObject::Create(w.name);
    entry->transform()->SetParent(wavesParent->transform(), false);
    entry->AddComponent<RectTransform>()->anchoredPosition = Vec2(0, 0);
    auto* label = entry->AddComponent<Text>();
    label->font = "Arial.ttf";
    label->text = w.name;
    GameObject* input = GameObject::Create("InputText");
    input->transform()->SetParent(entry->transform(), false);
    input->AddComponent<RectTransform>();
    input->AddComponent<Image>()->sprite = inputFieldSprite;
    auto* field = input->AddComponent<InputField>();
    GameObject* inner = GameObject::Create("Text");
    inner->transform()->SetParent(input->transform(), false);
    inner->AddComponent<RectTransform>();
    auto* t = inner->AddComponent<Text>();
    t->font = "Arial.ttf";
    t->text = "INPUT";
    t->supportRichText = false;
    field->textComponent = t;
    field->placeholder = t;
  }
}
