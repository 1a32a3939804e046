#include "menus/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(TutorialManager);

void TutorialManager::Reflect(engine::TypeBuilder<TutorialManager>& t) {
  t.field("dialogueManager", &TutorialManager::dialogueManager);
}
