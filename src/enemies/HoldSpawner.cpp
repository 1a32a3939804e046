#include "enemies/HoldSpawner.h"

#include "enemies/EnemyUnit.h"

ENGINE_REGISTER_COMPONENT(HoldSpawner);

void HoldSpawner::Wave::Reflect(engine::TypeBuilder<Wave>& t) {
  t.field("name", &Wave::name);
  t.field("enemies", &Wave::enemies);
  t.field("count", &Wave::count);
  t.field("dropDownNumber", &Wave::dropDownNumber);
  t.field("rate", &Wave::rate);
  t.field("waveTime", &Wave::waveTime);
  t.field("waveAward", &Wave::waveAward);
  t.field("totalEnemyNumber", &Wave::totalEnemyNumber);
}

void HoldSpawner::Reflect(engine::TypeBuilder<HoldSpawner>& t) {
  t.field("waves", &HoldSpawner::waves);
  t.field("nextWave", &HoldSpawner::nextWave);
  t.field("spawnPoints", &HoldSpawner::spawnPoints);
}

engine::Routine HoldSpawner::ShowHTLStart() { co_await engine::WaitSeconds{6.6666665f}; }
