#pragma once
// The hold-the-line director: forty rounds, on the object tagged "WaveSpawner".
// So far it holds its round records and spawn points and plays its intro.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class EnemyUnit;

class HoldSpawner : public engine::Component {
 public:
  // A round record; the first one is replayed and grown round after round.
  struct Wave {
    std::string name;
    std::vector<engine::Ref<EnemyUnit>> enemies;
    std::vector<int> count;
    int dropDownNumber = 0;
    float rate = 1;
    int waveTime = 10;
    // Paid at the round end, then set anew for the next round.
    int waveAward = 0;
    int totalEnemyNumber = 0;
    static void Reflect(engine::TypeBuilder<Wave>& t);
  };

  std::vector<Wave> waves;
  // The record that is spawned and paid; never changed by the director.
  int nextWave = 0;
  // Element k - 1 is the spawn point of path k.
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;

  // The intro before the first round's countdown; run as a routine of the
  // caller's object. The intro's animator and the countdown come with the director.
  engine::Routine ShowHTLStart();
  static void Reflect(engine::TypeBuilder<HoldSpawner>& t);
};
