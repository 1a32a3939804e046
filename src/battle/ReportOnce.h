#pragma once
// Remembers which faults of one component have been logged, so that a
// missing reference met every frame is reported a single time.
#include <set>
#include <string>

#include "engine/core/Component.h"

class ReportOnce {
 public:
  // Logs "<object>: <what>" as a warning the first time `what` is met.
  void Warn(const engine::Component& owner, const std::string& what);

 private:
  std::set<std::string> seen_;
};
