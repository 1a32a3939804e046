/*
 * Writes a translated title and description into a ToolTipItemHover at Start and again when the
 * language changes. Apply rebuilds the title from its key and the kept suffixes, so no suffix is
 * added twice.
 */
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
  for (const LocalisedString& s : appended) itemHover->name += "_" + s.value();
  itemHover->description = localisedString.size() > 1 ? localisedString[1].value() : "";
}

void HoverLocaliserUI::Start() {
  language = LocalisationSystem::LanguageName(LocalisationSystem::oldLang);
  // Taken from oldLang, not from the current language: if the two differ here, the next Update
  // applies the texts once more.
  seen_ = LocalisationSystem::oldLang;
  itemHover = GetComponent<ToolTipItemHover>();
  Apply();
  if (itemHover) {
    oldFontsize = itemHover->fontSize;
    itemHover->fontSize = oldFontsize;
  }
}

void HoverLocaliserUI::Update() {
  if (LocalisationSystem::language == seen_) return;
  seen_ = LocalisationSystem::language;
  language = LocalisationSystem::LanguageName(seen_);
  Apply();
}

// Works before Start too: it finds the tooltip itself, and Start's Apply then rebuilds the title
// with the kept key.
void HoverLocaliserUI::AppendName(const std::string& key) {
  appended.emplace_back(key);
  if (!itemHover) itemHover = GetComponent<ToolTipItemHover>();
  if (itemHover) itemHover->name += "_" + appended.back().value();
}
