#include "enemies/HoldSpawner.h"

ENGINE_REGISTER_COMPONENT(HoldSpawner);

engine::Routine HoldSpawner::ShowHTLStart() { co_await engine::WaitSeconds{6.6666665f}; }
