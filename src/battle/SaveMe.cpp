/*
 * Hands its object to KeepAcrossLoads when it starts.
 */
#include "battle/SaveMe.h"

#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(SaveMe);

void SaveMe::Start() { engine::KeepAcrossLoads(gameObject()); }
