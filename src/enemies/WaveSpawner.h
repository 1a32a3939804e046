#pragma once
// The campaign wave director, on the object tagged "WaveSpawner".
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class WaveSpawner : public engine::Component {
 public:
  struct Wave {
    int waveAward = 0;
    static void Reflect(engine::TypeBuilder<Wave>& t);
  };
  static inline float enemyNumberFactor = 0.7f;

  std::vector<Wave> waves;
  int nextWave = 0;
  engine::Ref<engine::Text> prepareForBattle;
  bool inSpwning = false;

  bool IsSpawning() const { return inSpwning; }
  static void Reflect(engine::TypeBuilder<WaveSpawner>& t);
};
