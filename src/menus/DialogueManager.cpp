#include "menus/DialogueManager.h"

#include "enemies/EnemyUnit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(DialogueManager);

void DialogueManager::Reflect(engine::TypeBuilder<DialogueManager>& t) {
  t.method("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
  t.method("ResetEnemySpeed", &DialogueManager::ResetEnemySpeed);
  t.field("commanderImageSprite", &DialogueManager::commanderImageSprite);
  t.field("commanderNameText", &DialogueManager::commanderNameText);
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
  if (commanderImageSprite) commanderImageSprite->sprite = dialogue.commanderImage;
  if (commanderNameText) commanderNameText->text = dialogue.commanderName;
  sentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
  DisplayNextSentence();
}

void DialogueManager::ResetEnemySpeed() {
  for (auto& e : unitsInField)
    if (e) e->speed = e->speedTemp;
}
