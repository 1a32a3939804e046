/*
 * Shows through the log that trigger contacts arrive; the entering collider is ignored.
 */
#include "battle/ColliderWithouRB.h"

#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(ColliderWithouRB);

void ColliderWithouRB::OnTriggerEnter(engine::Collider&) { engine::Log::Info("TRIGGER"); }
