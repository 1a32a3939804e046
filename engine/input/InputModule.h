#pragma once
// Joins input to the frame loop (order 5): at the start of each frame it
// feeds the scripted events due in that frame, then applies every queued
// event to Input's snapshot.
#include "engine/core/Module.h"
#include "engine/core/Runtime.h"

namespace engine {

class InputModule : public Module {
 public:
  // Loads options.inputScript when set; throws LoadError on a bad file.
  explicit InputModule(const RuntimeOptions& options);
  ~InputModule() override;
  const char* name() const override { return "InputModule"; }
  void BeginFrame() override;
};

}  // namespace engine
