/*
 * Logs each distinct message once per ReportOnce, with the set's insert result as the test.
 */
#include "battle/ReportOnce.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void ReportOnce::Warn(const engine::Component& owner, const std::string& what) {
  if (!seen_.insert(what).second) return;
  engine::Log::Warning(owner.gameObject()->name + ": " + what);
}
