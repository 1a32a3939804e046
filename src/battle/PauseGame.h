#pragma once
// On the mask of a level-up card: the last card of a panel gets an event at
// 1.04 s on the first clip of the mask's own animation. The event looks up
// the card's reveal and changes nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class Core;

class PauseGame : public engine::Component {
 public:
  void Start() override;
  // Puts the PauseGameNow event on the mask's clip.
  void AddEvent();
  // The animation event.
  void PauseGameNow();

  static void Reflect(engine::TypeBuilder<PauseGame>& t);

 private:
  engine::Ref<Core> core;
  engine::Ref<engine::Animator> anim;
  std::string clip;
};
