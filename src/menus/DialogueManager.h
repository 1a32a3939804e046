#pragma once
// The tutorial's scripted commander dialogue.
#include "engine/core/Component.h"

class DialogueManager : public engine::Component {
 public:
  int step = 0;
  // Advances the script by one step.
  void DisplayNextSentence() { ++step; }
  static void Reflect(engine::TypeBuilder<DialogueManager>& t);
};
