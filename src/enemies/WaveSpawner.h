#pragma once
// The campaign wave director, on the object tagged "WaveSpawner". Only what
// the enemies use is here yet: the spawn points (one per path), the list of
// living spawned enemies, the death counters, the enemy count, the check of
// the level's paths, and the win. The wave loop comes with the director.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}
class Core;

class WaveSpawner : public engine::Component {
 public:
  enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2, PAUSE = 3, STOP = 4, FINISH = 5 };
  struct Wave {
    int waveAward = 0;
    static void Reflect(engine::TypeBuilder<Wave>& t);
  };
  // Scales the wave counts of the next campaign battle; XP reads it too.
  static inline float enemyNumberFactor = 0.7f;

  std::vector<engine::Ref<engine::GameObject>> instantiatedEnemy;
  std::vector<Wave> waves;
  int nextWave = 0;
  engine::Ref<engine::Text> waveTextCount;
  // One per path: element k is the spawn point of path k + 1.
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  SpawnState state = SpawnState::PAUSE;
  engine::Ref<Core> core;
  engine::Ref<engine::Text> prepareForBattle;
  bool inSpwning = false;
  int totalEnemyInstantiate = 0;
  int totalEnemyKilled = 0;
  int totalEnemy = 0;
  int deadM1 = 0, deadArmored = 0, deadBicycle = 0, deadBazooka = 0, deadPlane = 0, deadParachute = 0,
      deadEnemyCar = 0, deadEnemyCarBayonet = 0, deadBayonet = 0, deadBomber = 0, deadTank = 0;

  void Start() override;

  bool IsSpawning() const { return inSpwning; }
  void TotalEnemySub(int value);
  // Ends the battle as won.
  void FinishGame();
  // Spawns a wave; the spawning comes with the director's wave loop.
  engine::Routine SpawnWave(Wave _wave);

  static void Reflect(engine::TypeBuilder<WaveSpawner>& t);
};
