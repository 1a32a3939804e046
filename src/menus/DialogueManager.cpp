#include "menus/DialogueManager.h"

ENGINE_REGISTER_COMPONENT(DialogueManager);

void DialogueManager::Reflect(engine::TypeBuilder<DialogueManager>& t) {
  t.method("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
}
