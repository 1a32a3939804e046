#include "enemies/EnemyCarController.h"

ENGINE_REGISTER_COMPONENT(EnemyCarController);
