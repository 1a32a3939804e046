#pragma once
// Holds the tutorial's script on the dialogue box; the level's curtain
// starts the dialogue with it.
#include "engine/core/Component.h"
#include "menus/Dialogue.h"

class DialogueTrigger : public engine::Component {
 public:
  Dialogue dialogue;
  static void Reflect(engine::TypeBuilder<DialogueTrigger>& t);
};
