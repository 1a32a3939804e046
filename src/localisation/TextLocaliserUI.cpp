#include "localisation/TextLocaliserUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(TextLocaliserUI);

const engine::EnumTable& EnumNames(TextLocaliserUI::TextType) {
  static const engine::EnumTable t = {{"Text", 0},        {"Button", 1},      {"More", 2},
                                      {"UnlockBTN", 3},   {"SmallButton", 4}, {"SmallerText", 5},
                                      {"MediumText", 6},  {"SmallestText", 7}, {"ExtraSmall", 8}};
  return t;
}

void TextLocaliserUI::Reflect(engine::TypeBuilder<TextLocaliserUI>& t) {
  t.field("localisedString", &TextLocaliserUI::localisedString);
  t.field("textType", &TextLocaliserUI::textType);
  t.method("ReSignText", &TextLocaliserUI::ReSignText);
}

void TextLocaliserUI::Start() {
  textField = GetComponent<engine::Text>();
  ReSignText();
}

void TextLocaliserUI::Update() {
  if (language != LocalisationSystem::language) ReSignText();
}

void TextLocaliserUI::ReSignText() {
  if (!textField) textField = GetComponent<engine::Text>();
  language = LocalisationSystem::language;
  if (textField) textField->text = localisedString.value();
}
