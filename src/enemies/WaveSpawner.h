#pragma once
// The campaign wave director, on the object tagged "WaveSpawner". At creation
// it fits the level's wave list to the difficulty; each frame a state machine
// counts down to a wave, starts its spawning routine, waits out the wave-end
// timer, pays the wave award and moves on, and after the last wave stops.
// The spawning routine takes enemies from the pool group by group, picks
// their paths, marks reinforcement carriers and the enemies whose death wins
// the battle. It also keeps the battle's enemy counters. In the tutorial the
// state machine stands still and the tutorial dialogue starts the waves.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class CanvasScaler;
class Image;
class Sprite;
class Text;
}  // namespace engine
class Core;
class DialogueManager;
class DialogueTrigger;
class EnemyUnit;
class MoneySystem;
class NewCommanderController;
class ObjectPooler;
class UpgradesManager;

class WaveSpawner : public engine::Component {
 public:
  enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2, PAUSE = 3, STOP = 4, FINISH = 5 };
  struct Wave {
    std::string name;
    // One template per group; the template's kind and name choose the pool.
    std::vector<engine::Ref<EnemyUnit>> enemies;
    std::vector<int> count;
    int dropDownNumber = 0;
    float rate = 1;
    int waveTime = 10;
    int waveAward = 0;
    int totalEnemyNumber = 0;
    static void Reflect(engine::TypeBuilder<Wave>& t);
  };
  // Scales the wave counts of the next campaign battle; XP reads it too.
  static inline float enemyNumberFactor = 0.7f;

  std::vector<engine::Ref<engine::GameObject>> instantiatedEnemy;
  std::vector<Wave> waves;
  int nextWave = 0;
  std::vector<engine::Ref<engine::GameObject>> arrows;
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::GameObject> waveTextWatting;
  engine::Ref<engine::Text> waveTextCount;
  // One per path: element k is the spawn point of path k + 1.
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  std::vector<engine::Ref<engine::GameObject>> chargingSpawnPoints;
  float timeBetweenWaves = 5;
  float waveCountDown = 0;
  float searchCountDown = 10;
  SpawnState state = SpawnState::PAUSE;
  SpawnState stateBeforePause = SpawnState::STOP;
  engine::Ref<Core> core;
  engine::Ref<DialogueManager> dialogueManager;
  engine::Ref<engine::GameObject> win;
  // The wave banner made at each wave start.
  engine::Ref<engine::CanvasScaler> waveUI;
  int totalEnemyInstantiate = 0;
  int totalEnemyKilled = 0;
  int totalEnemy = 0;
  engine::Ref<engine::Text> totalEnemyText;
  int m1 = 0, armored = 0, bicycle = 0, bazooka = 0, plane = 0, parachute = 0, enemyCar = 0, enemyCarBayonet = 0,
      bayonet = 0, bomber = 0;
  int notKilles = 0;
  int deadM1 = 0, deadArmored = 0, deadBicycle = 0, deadBazooka = 0, deadPlane = 0, deadParachute = 0,
      deadEnemyCar = 0, deadEnemyCarBayonet = 0, deadBayonet = 0, deadBomber = 0, deadTank = 0;
  engine::Ref<engine::Image> waveBar;
  engine::Ref<NewCommanderController> commanderController;
  engine::Ref<engine::AudioSource> commanderChargeEffect;
  // Spawn rate added per ten placed units.
  float difficultyRate = 0;
  engine::Ref<engine::Text> prepareForBattle;
  std::vector<engine::Ref<engine::Animator>> enemyCaptins;
  bool devMode = false;
  engine::Ref<engine::GameObject> wavesParent;
  std::shared_ptr<engine::Sprite> inputFieldSprite;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Spawns a wave as a routine of whoever starts it.
  engine::Routine SpawnWave(Wave _wave);
  // A resumable variant of SpawnWave, begun at group i, position y.
  engine::Routine ResumeSpawnWave(Wave _wave, int i, int y);
  // The tutorial dialogue has ended: the countdown may run.
  void EndDialogue() { endDialogue = true; }
  // The tutorial panel has closed: start counting down.
  void BeginSpawning() { state = SpawnState::COUNTING; }
  // Ends the battle as won; once per battle.
  void FinishGame();
  void TotalEnemySub(int value);
  bool IsSpawning() const { return inSpwning; }
  void InstantiateBomber(int planecount);
  // The developer's list of the waves under `wavesParent`.
  void InstantiateMainWaves();

  static void Reflect(engine::TypeBuilder<WaveSpawner>& t);

 private:
  void SpawnEnemy(EnemyUnit* _enemy, Wave& wave, bool _last);
  void WaveCompleted();
  bool EnemyIsAlive();
  // The wave with index nextWave starts (the countdown has run out).
  void StartWave();
  // The spawn point of path `number`, or nullptr (reported) when the level has none.
  engine::GameObject* SpawnPointOfPath(int number) const;
  // Hides the battle-preparation hint when it is shown.
  void HideHint();
  // Whether the level's spawn points and paths are all there.
  bool CheckLevel();

  engine::Ref<engine::Canvas> debugCanvas;
  float waveTime = 0;
  int pathCounter = 1;
  engine::Ref<MoneySystem> moneySystem;
  bool last = false;
  engine::Ref<DialogueTrigger> dialogueTrigger;
  bool inDialogue = false;
  bool endDialogue = false;
  bool upgradeDone = false;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<ObjectPooler> objectPooler;
  float totalEnemyCount = 0;
  float enemySpawndCount = 0;
  bool gameended = false;
  float rateOverLifeTime = 0;
  bool spawningBreaked = false;
  bool inSpwning = false;
  // Set once the battle has been won, so that a second win-marked death
  // (or a loss in the same frame) does not pay again.
  bool finished = false;
  // The level's spawn points and paths are usable.
  bool levelOk = true;
};

const engine::EnumTable& EnumNames(WaveSpawner::SpawnState);
