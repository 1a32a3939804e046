#include "localisation/HoverLocaliserUI.h"

#include "engine/core/GameObject.h"
#include "localisation/LocalisationSystem.h"
#include "progression/ToolTipItemHover.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(HoverLocaliserUI);

void HoverLocaliserUI::Reflect(TypeBuilder<HoverLocaliserUI>& t) {
  t.field("localisedString", &HoverLocaliserUI::localisedString);
}

void HoverLocaliserUI::Apply() {
  if (!itemHover) return;
  // A key left out reads as an empty line.
  itemHover->name = localisedString.size() > 0 ? localisedString[0].value() : "";
  itemHover->description = localisedString.size() > 1 ? localisedString[1].value() : "";
}

void HoverLocaliserUI::Start() {
  language = LocalisationSystem::LanguageName(LocalisationSystem::oldLang);
  itemHover = GetComponent<ToolTipItemHover>();
  Apply();
  if (itemHover) {
    oldFontsize = itemHover->fontSize;
    itemHover->fontSize = oldFontsize;
  }
}

void HoverLocaliserUI::Update() {
  const char* now = LocalisationSystem::LanguageName(LocalisationSystem::language);
  if (language == now) return;
  language = now;
  Apply();
}
