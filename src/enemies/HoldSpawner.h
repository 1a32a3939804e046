#pragma once
// The hold-the-line director, on the object tagged "WaveSpawner" in place of
// the campaign's: after an intro and a countdown it replays one round record
// forty times, growing it between rounds, spawns each round from the enemy
// pools, ends the round on a fixed timer, pays the round award and credits
// commander points; it grants the mega unit after round 15, unlocks catalogue
// entry 13 after round 19 and wins the battle after round 40. It never tests
// the freeze: only the engine's time scale stops it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class CanvasScaler;
class Image;
class Text;
}  // namespace engine
class Core;
class EnemyUnit;
class ItemManager;
class MoneySystem;
class ObjectPooler;

class HoldSpawner : public engine::Component {
 public:
  enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2, PAUSE = 3, STOP = 4, FINISH = 5 };
  // A round record; the first one is replayed and grown round after round.
  struct Wave {
    std::string name;
    std::vector<engine::Ref<EnemyUnit>> enemies;
    std::vector<int> count;
    // Carriers still to be made in the whole battle.
    int dropDownNumber = 0;
    float rate = 1;
    int waveTime = 10;
    // Paid at the round end, then set anew for the next round.
    int waveAward = 0;
    int totalEnemyNumber = 0;
    static void Reflect(engine::TypeBuilder<Wave>& t);
  };

  std::vector<engine::Ref<engine::GameObject>> instantiatedEnemy;
  std::vector<Wave> waves;
  // The record that is spawned and paid; never changed by the director.
  int nextWave = 0;
  // Rounds completed; the round shown is currentWave + 1.
  int currentWave = 0;
  std::vector<engine::Ref<engine::GameObject>> arrows;
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::GameObject> waveTextWatting;
  engine::Ref<engine::Text> waveTextCount;
  // Element k - 1 is the spawn point of path k.
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  std::vector<engine::Ref<engine::GameObject>> chargingSpawnPoints;
  float waveCountDown = 5;
  float searchCountDown = 10;
  int pathCounter = 1;
  SpawnState state = SpawnState::PAUSE;
  engine::Ref<MoneySystem> moneySystem;
  engine::Ref<Core> core;
  engine::Ref<engine::AudioSource> audioSource;
  // The round banner made at each round start.
  engine::Ref<engine::CanvasScaler> waveUI;
  engine::Ref<ObjectPooler> objectPooler;
  int totalEnemyInstantiate = 0;
  int totalEnemyKilled = 0;
  int totalEnemy = 0;
  engine::Ref<engine::Text> totalEnemyText;
  int m1 = 0, armored = 0, bicycle = 0, bazooka = 0, plane = 0, enemyCar = 0, enemyCarBayonet = 0, bayonet = 0,
      bomber = 0;
  engine::Ref<engine::Image> waveBar;
  engine::Ref<engine::Animator> htlStartAnimator;
  engine::Ref<engine::Text> prepareForBattle;
  engine::Ref<engine::Image> transitionImage;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The intro, run as a routine of the caller's object: the title clip
  // plays, and after it the countdown to the first round begins.
  engine::Routine ShowHTLStart();
  void BeginSpawning() { state = SpawnState::COUNTING; }
  void EndDialogue() { endDialogue = true; }
  // The win; once per battle, never after the base has fallen.
  void FinishGame();
  void TotalEnemySub(int value);
  void InstantiateBomber(int planecount);

  static void Reflect(engine::TypeBuilder<HoldSpawner>& t);

 private:
  void StartRound();
  void AddNewWaveNumber();
  void WaveCompleted();
  // The round-end timer: true while the round runs; at its end the rules
  // for the next round apply.
  bool EnemyIsAlive();
  engine::Routine SpawnWave(int record);
  void SpawnEnemy(EnemyUnit* enemy, Wave& wave, bool final);
  // The round record, or nullptr when there is none.
  Wave* Record();
  // The record spawned and paid, or nullptr when nextWave is outside waves.
  Wave* Spawned();
  // The catalogue when it has entry 13; reported once when it has not.
  ItemManager* Catalogue();

  bool smgMega = false;
  float waveTime = 3;
  bool last = false;
  bool inDialogue = false;
  bool endDialogue = true;
  float totalEnemyCount = 0;
  float enemySpawndCount = 0;
  bool finished = false;
  bool entryReported = false;
};

const engine::EnumTable& EnumNames(HoldSpawner::SpawnState);
