#pragma once
// Advances every animator of an active object whose component is enabled,
// once per frame after the routines (phase 6), with the scaled frame time.
// Animators join when they wake and leave when destroyed; they run in scene
// order.
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
struct RuntimeOptions;

class AnimationModule : public Module {
 public:
  explicit AnimationModule(const RuntimeOptions&) {}
  const char* name() const override { return "animation"; }
  void Animate(float dt) override;

  void Add(Animator* a);
  void Remove(Animator* a);

 private:
  std::vector<Ref<Animator>> animators_;
  bool unordered_ = false;
};

}  // namespace engine
