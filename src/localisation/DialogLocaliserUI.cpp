/*
 * Puts the chosen language's texts into a dialogue before it is shown and shifts parts of its
 * layout to suit that language. Start writes straight into the DialogueTrigger's data on the same
 * object, so whatever reads that dialogue earlier gets the unlocalised text.
 */
#include "localisation/DialogLocaliserUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"
#include "menus/DialogueManager.h"
#include "menus/DialogueTrigger.h"

using namespace engine;
using Language = LocalisationSystem::Language;

ENGINE_REGISTER_COMPONENT(DialogLocaliserUI);

void DialogLocaliserUI::Reflect(TypeBuilder<DialogLocaliserUI>& t) {
  t.field("localisedStrings", &DialogLocaliserUI::localisedStrings);
  t.field("commanderNameString", &DialogLocaliserUI::commanderNameString);
}

namespace {
// Does nothing when the child is absent: index 2 needs at least three children.
void Place(Transform* parent, int child, Vec2 pos) {
  if (!parent || parent->childCount() <= child) return;
  if (auto* r = parent->GetChild(child)->gameObject()->GetComponent<RectTransform>()) r->anchoredPosition = pos;
}
}  // namespace

// With fewer keys than sentences, the step stops at the first sentence
// without a key: the name and the layout stay as they were.
void DialogLocaliserUI::Start() {
  dm = GetComponent<DialogueManager>();
  dt = GetComponent<DialogueTrigger>();
  if (dm && dm->dialogueText) oldFontsize = dm->dialogueText->fontSize;
  if (!dt) return;
  std::vector<std::string>& sentences = dt->dialogue.sentences;
  // With three sentences and two keys, the first two are already replaced when the loop returns.
  // Keys beyond the last sentence are ignored.
  for (size_t i = 0; i < sentences.size(); ++i) {
    if (i >= localisedStrings.size()) return;
    sentences[i] = localisedStrings[i].value();
  }
  dt->dialogue.commanderName = commanderNameString.value();
  Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  // Chinese moves children 1 and 2 of the first child, Russia only child 1; the other languages
  // keep the scene's positions.
  switch (LocalisationSystem::language) {
    case Language::English:
      if (dm && dm->dialogueText) dm->dialogueText->fontSize = oldFontsize;
      break;
    case Language::Chinese:
      Place(first, 1, {300, 48});
      Place(first, 2, {300, -40});
      break;
    case Language::Russia: Place(first, 1, {300, 55}); break;
    case Language::None: break;
  }
}
