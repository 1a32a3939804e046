/*
 * Schedules its own object's destruction as soon as it starts.
 */
#include "battle/Shell.h"

#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(Shell);

void Shell::Start() { engine::Destroy(gameObject(), 2.f); }
