#include "enemies/HoldSpawner.h"

ENGINE_REGISTER_COMPONENT(HoldSpawner);

void HoldSpawner::Reflect(engine::TypeBuilder<HoldSpawner>& t) { t.field("spawnPoints", &HoldSpawner::spawnPoints); }

engine::Routine HoldSpawner::ShowHTLStart() { co_await engine::WaitSeconds{6.6666665f}; }
