#include "menus/DialogueManager.h"

#include "battle/Core.h"
#include "enemies/EnemyUnit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(DialogueManager);

void DialogueManager::Reflect(engine::TypeBuilder<DialogueManager>& t) {
  t.method("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
  t.method("ResetEnemySpeed", &DialogueManager::ResetEnemySpeed);
  t.field("commanderImageSprite", &DialogueManager::commanderImageSprite);
  t.field("commanderNameText", &DialogueManager::commanderNameText);
  t.field("dialogueText", &DialogueManager::dialogueText);
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
  if (commanderImageSprite) commanderImageSprite->sprite = dialogue.commanderImage;
  if (commanderNameText) commanderNameText->text = dialogue.commanderName;
  sentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
  DisplayNextSentence();
}

engine::Routine DialogueManager::Stop(float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (Core* core = Core::instance) {
    core->xpGaol = core->xp;
    core->CheckForStes();
    core->stopFire = true;
  }
  for (auto& e : unitsInField)
    if (e) e->speed = 0;
  DisplayNextSentence();
}

void DialogueManager::ResetEnemySpeed() {
  for (auto& e : unitsInField)
    if (e) e->speed = e->speedTemp;
}
