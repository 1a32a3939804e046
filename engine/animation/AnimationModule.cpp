/*
 * Keeps the list of animators and steps them in the sequence order of their objects. Add only
 * appends and marks the list unsorted; Animate drops dead references, sorts when marked, then
 * advances from a copy.
 */
#include "engine/animation/AnimationModule.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_MODULE(AnimationModule, 30,
                       [](const RuntimeOptions& o) { return std::make_unique<AnimationModule>(o); });

void AnimationModule::Add(Animator* a) {
  animators_.emplace_back(a);
  unordered_ = true;
}

void AnimationModule::Remove(Animator* a) {
  std::erase_if(animators_, [a](const Ref<Animator>& r) { return r.raw() == a; });
}

void AnimationModule::Animate(float dt) {
  // Must come before the sort, whose comparison follows raw() without a null test.
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  if (unordered_) {
    std::stable_sort(animators_.begin(), animators_.end(), [](const Ref<Animator>& a, const Ref<Animator>& b) {
      return a.raw()->gameObject()->sequence() < b.raw()->gameObject()->sequence();
    });
    unordered_ = false;
  }
  // A copy: events may wake or destroy animators.
  const std::vector<Ref<Animator>> now = animators_;
  // An animator added during this loop is not in the copy and first advances on the next call.
  for (auto& r : now)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) World::instance().SafeCall(a, "Animate", [&] { a->Advance(dt); });
}

}  // namespace engine
