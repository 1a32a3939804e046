#include "enemies/HoldSpawner.h"

ENGINE_REGISTER_COMPONENT(HoldSpawner);
