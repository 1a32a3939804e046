#pragma once
// Binds a text widget to a text key and keeps it in the current language,
// scaling the font from its design size by the text's kind and the language
// (Chinese and Russian texts differ in length from the English ones).
#include <string>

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
  // Shown after the text on unlock buttons (the price).
  std::string addString;

  void Start() override;
  void Update() override;
  // Shows `key` at once, with the font of its kind in the current language.
  void ReSignText(const std::string& key);

  static void Reflect(engine::TypeBuilder<TextLocaliserUI>& t);

 private:
  // Applies the font table's row for the current language; `followChange` is
  // the per-frame variant, after a change of language during the scene.
  void ApplyRow(bool followChange);
  void SetSized(float factor, bool withAdd = false);

  engine::Ref<engine::Text> textField;
  // The name of the language the shown text follows.
  std::string language = "English";
  // The language `language` names, so that each frame compares two numbers.
  LocalisationSystem::Language seen_ = LocalisationSystem::Language::English;
  int oldFontsize = 0;
};

const engine::EnumTable& EnumNames(TextLocaliserUI::TextType);
