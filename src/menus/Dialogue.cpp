/*
 * Registers the names under which scene data supplies the speaker, portrait and sentences.
 */
#include "menus/Dialogue.h"

#include "engine/render/Sprite.h"

void Dialogue::Reflect(engine::TypeBuilder<Dialogue>& t) {
  t.field("commanderName", &Dialogue::commanderName);
  t.field("commanderImage", &Dialogue::commanderImage);
  t.field("sentences", &Dialogue::sentences);
}
