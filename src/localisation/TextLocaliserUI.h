#pragma once
// Binds a text widget to a text key and keeps it in the current language:
// it applies the key at its start and again in any frame after the language
// has changed. The font scaling by language comes with the other binders.
#include "engine/core/Component.h"
#include "localisation/LocalisationSystem.h"
#include "localisation/LocalisedString.h"

namespace engine {
class Text;
}

class TextLocaliserUI : public engine::Component {
 public:
  enum class TextType {
    Text = 0, Button = 1, More = 2, UnlockBTN = 3, SmallButton = 4, SmallerText = 5, MediumText = 6,
    SmallestText = 7, ExtraSmall = 8,
  };
  LocalisedString localisedString;
  TextType textType = TextType::Text;

  void Start() override;
  void Update() override;
  void ReSignText();

  static void Reflect(engine::TypeBuilder<TextLocaliserUI>& t);

 private:
  engine::Ref<engine::Text> textField;
  // The language the shown text was looked up in.
  LocalisationSystem::Language language = LocalisationSystem::Language::None;
};

const engine::EnumTable& EnumNames(TextLocaliserUI::TextType);
