/*
 * Registers the fields of a catalogue entry with the engine's type builder, pairing each member
 * with a string name, so a renamed or added member needs its line here changed too.
 */
#include "progression/MainItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void MainItem::Reflect(engine::TypeBuilder<MainItem>& t) {
  t.field("name", &MainItem::name);
  t.field("description", &MainItem::description);
  t.field("special", &MainItem::special);
  t.field("status", &MainItem::status);
  t.field("available", &MainItem::available);
  t.field("honorPoints", &MainItem::honorPoints);
  t.field("allKills", &MainItem::allKills);
  t.field("button", &MainItem::button);
  t.field("mainTransfrom", &MainItem::mainTransfrom);
  t.field("secondaryItems", &MainItem::secondaryItems);
}
