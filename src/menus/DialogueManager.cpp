#include "menus/DialogueManager.h"

#include "enemies/EnemyUnit.h"

ENGINE_REGISTER_COMPONENT(DialogueManager);

void DialogueManager::Reflect(engine::TypeBuilder<DialogueManager>& t) {
  t.method("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
  t.method("ResetEnemySpeed", &DialogueManager::ResetEnemySpeed);
}

void DialogueManager::ResetEnemySpeed() {
  for (auto& e : unitsInField)
    if (e) e->speed = e->speedTemp;
}
