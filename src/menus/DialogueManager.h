#pragma once
// The tutorial's scripted commander dialogue.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyUnit;

class DialogueManager : public engine::Component {
 public:
  int step = 0;
  // Every enemy the campaign director spawned while the dialogue exists.
  std::vector<engine::Ref<EnemyUnit>> unitsInField;
  // Advances the script by one step.
  void DisplayNextSentence() { ++step; }
  // Lets the frozen tutorial enemies walk again at their own speed.
  void ResetEnemySpeed();
  static void Reflect(engine::TypeBuilder<DialogueManager>& t);
};
