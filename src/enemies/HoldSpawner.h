#pragma once
// The hold-the-line director: forty rounds, on the object tagged "WaveSpawner".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HoldSpawner : public engine::Component {
 public:
  // Element k - 1 is the spawn point of path k.
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;

  // The intro before the first round's countdown; run as a routine of the
  // caller's object. The intro's animator and the countdown come with the director.
  engine::Routine ShowHTLStart();
  static void Reflect(engine::TypeBuilder<HoldSpawner>& t);
};
