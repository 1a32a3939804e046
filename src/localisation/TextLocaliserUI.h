#pragma once
// Binds a text widget to a text key and keeps it in the current language.
#include "engine/core/Component.h"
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
  void ReSignText();

  static void Reflect(engine::TypeBuilder<TextLocaliserUI>& t);

 private:
  engine::Ref<engine::Text> textField;
};

const engine::EnumTable& EnumNames(TextLocaliserUI::TextType);
