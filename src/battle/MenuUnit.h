#pragma once
// A soldier of the main menu's squad: opens fire ("Shoot") one to four whole
// seconds after it starts, and never stops.
#include "battle/ReportOnce.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

class MenuUnit : public engine::Component {
 public:
  void Start() override;
  engine::Routine StartShooting();

 private:
  engine::Ref<engine::Animator> anim;
  ReportOnce report_;
};
