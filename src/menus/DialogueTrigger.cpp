/*
 * Registers the component and binds its script to the name "dialogue".
 */
#include "menus/DialogueTrigger.h"

ENGINE_REGISTER_COMPONENT(DialogueTrigger);

void DialogueTrigger::Reflect(engine::TypeBuilder<DialogueTrigger>& t) {
  t.field("dialogue", &DialogueTrigger::dialogue);
}
