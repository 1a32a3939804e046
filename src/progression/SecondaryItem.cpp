/*
 * Binds each field of a catalogue entry to its own name in the type builder, including the button
 * reference that the saved form lacks.
 */
#include "progression/SecondaryItem.h"

#include "engine/ui/Button.h"

void SecondaryItem::Reflect(engine::TypeBuilder<SecondaryItem>& t) {
  t.field("name", &SecondaryItem::name);
  t.field("description", &SecondaryItem::description);
  t.field("status", &SecondaryItem::status);
  t.field("available", &SecondaryItem::available);
  t.field("honorPoints", &SecondaryItem::honorPoints);
  t.field("button", &SecondaryItem::button);
  t.field("tooAdd", &SecondaryItem::tooAdd);
}
