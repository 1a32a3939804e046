#include "enemies/ArmoredController.h"

ENGINE_REGISTER_COMPONENT(ArmoredController);

void ArmoredController::Reflect(engine::TypeBuilder<ArmoredController>&) {}
