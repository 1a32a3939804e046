#pragma once
// Puts the tutorial dialogue's sentences and speaker in the level's language
// once, at the start of the level, and lays out the box for that language.
#include <vector>

#include "engine/core/Component.h"
#include "localisation/LocalisedString.h"

class DialogueManager;
class DialogueTrigger;

class DialogLocaliserUI : public engine::Component {
 public:
  // One key per sentence of the dialogue.
  std::vector<LocalisedString> localisedStrings;
  LocalisedString commanderNameString;

  void Start() override;

  static void Reflect(engine::TypeBuilder<DialogLocaliserUI>& t);

 private:
  engine::Ref<DialogueManager> dm;
  engine::Ref<DialogueTrigger> dt;
  int oldFontsize = 0;
};
