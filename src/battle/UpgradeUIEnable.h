#pragma once
// The reveal of a level-up card, on the card's root: at its start it puts an
// "EnableMe" event at 0.42 s on the first clip of the card's slot animation;
// the event switches the mask on, fades the card's texts in over a second and
// enables the card's button.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine
class Core;

class UpgradeUIEnable : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> mask;
  std::vector<engine::Ref<engine::Text>> textsToEnable;
  engine::Ref<Core> core;
  // Set on the fourth card of the fill loop; nothing reads it.
  bool lastOne = false;

  void Start() override;
  // The animation event.
  void EnableMe();
  // Raises `i` from alpha 0 to 1 over `t` seconds of game time; run as a
  // routine of this component.
  engine::Routine FadeTextToFullAlpha(float t, engine::Ref<engine::Text> i);

  static void Reflect(engine::TypeBuilder<UpgradeUIEnable>& t);

 private:
  engine::Ref<engine::Animator> anim;
  std::string clip;
  engine::AnimationClip::Event animEvent;
};
