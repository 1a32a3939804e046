#include "enemies/WaveSpawner.h"

#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(WaveSpawner);

void WaveSpawner::Wave::Reflect(engine::TypeBuilder<Wave>& t) { t.field("waveAward", &Wave::waveAward); }

void WaveSpawner::Reflect(engine::TypeBuilder<WaveSpawner>& t) {
  t.field("waves", &WaveSpawner::waves);
  t.field("prepareForBattle", &WaveSpawner::prepareForBattle);
}
