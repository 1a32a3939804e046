#pragma once
// The tutorial's picture panel and shortcut overlay.
#include "engine/core/Component.h"
#include "menus/DialogueManager.h"

class TutorialManager : public engine::Component {
 public:
  engine::Ref<DialogueManager> dialogueManager;
  static void Reflect(engine::TypeBuilder<TutorialManager>& t);
};
