/*
 * Fills a dropdown with translated options on the first Update, then rebuilds them in frames where
 * the language differs from oldLang. Rebuild notes the chosen index before it clears the options
 * and ShowChosen puts it back, so the two run in that order.
 */
#include "localisation/DropdownLocaliserUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"

using namespace engine;
using Language = LocalisationSystem::Language;

ENGINE_REGISTER_COMPONENT(DropdownLocaliserUI);

void DropdownLocaliserUI::Reflect(TypeBuilder<DropdownLocaliserUI>& t) {
  t.field("localisedString", &DropdownLocaliserUI::localisedString);
}

void DropdownLocaliserUI::Rebuild() {
  m_DropdownValue = dropDown->value();
  dropDown->ClearOptions();
  std::vector<std::string> texts;
  texts.reserve(localisedString.size());
  for (const LocalisedString& s : localisedString) texts.push_back(s.value());
  dropDown->AddOptions(texts);
}

// Selecting the remembered option again raises no change when it is the same;
// an index with no option leaves the caption as it was.
void DropdownLocaliserUI::ShowChosen() {
  if (m_DropdownValue < 0 || m_DropdownValue >= static_cast<int>(dropDown->options.size())) return;
  dropDown->setValue(m_DropdownValue);
  if (dropDown->captionText) dropDown->captionText->text = dropDown->options[m_DropdownValue].text;
}

void DropdownLocaliserUI::Update() {
  // The flag is set before the lookup, so an object without a dropdown is searched once and then
  // skipped.
  if (!startGet) {
    startGet = true;
    dropDown = GetComponent<Dropdown>();
    if (!dropDown) return;
    // The design size is read before any scaling. Later sizes are worked out from it, so repeated
    // changes don't shrink the caption: 20 gives 15 in Chinese or Russian, and English brings back
    // 20.
    if (dropDown->captionText) oldFontsize = dropDown->captionText->fontSize;
    Rebuild();
    ShowChosen();
  }
  if (!dropDown) return;
  if (LocalisationSystem::language == LocalisationSystem::oldLang) return;
  Rebuild();
  if (Text* caption = dropDown->captionText.get()) {
    if (LocalisationSystem::language == Language::English) caption->fontSize = oldFontsize;
    else if (LocalisationSystem::language != Language::None)
      caption->fontSize = static_cast<int>(static_cast<float>(oldFontsize) * 0.75f);
  }
  ShowChosen();
}
