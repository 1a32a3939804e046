/*
 * Shows a key's text and sizes its font from a design size stored once, by the widget's kind and
 * the language. Start and ReSignText use the first-display variant of the font table, while Update
 * uses the variant for a change of language; both go through ApplyRow, and SetSized does the
 * scaling.
 */
#include "localisation/TextLocaliserUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using Language = LocalisationSystem::Language;

ENGINE_REGISTER_COMPONENT(TextLocaliserUI);

const EnumTable& EnumNames(TextLocaliserUI::TextType) {
  static const EnumTable t = {{"Text", 0},        {"Button", 1},      {"More", 2},
                              {"UnlockBTN", 3},   {"SmallButton", 4}, {"SmallerText", 5},
                              {"MediumText", 6},  {"SmallestText", 7}, {"ExtraSmall", 8}};
  return t;
}

void TextLocaliserUI::Reflect(TypeBuilder<TextLocaliserUI>& t) {
  t.field("localisedString", &TextLocaliserUI::localisedString);
  t.field("textType", &TextLocaliserUI::textType);
  t.field("addString", &TextLocaliserUI::addString);
  t.method("ReSignText", &TextLocaliserUI::ReSignText);
}

void TextLocaliserUI::SetSized(float factor, bool withAdd) {
  if (!textField) return;
  // Scaled from the stored size, not the present one, so factors don't pile up. The fraction is
  // cut off: 30 at 0.66 gives 19.
  textField->fontSize = static_cast<int>(static_cast<float>(oldFontsize) * factor);
  textField->text = localisedString.value() + (withAdd ? addString : "");
}

void TextLocaliserUI::ApplyRow(bool followChange) {
  if (!textField) return;
  const Language lang = LocalisationSystem::language;
  auto textOnly = [this] { textField->text = localisedString.value(); };
  auto pick = [&](float en, float ch, float ru) {
    switch (lang) {
      case Language::English: SetSized(en); break;
      case Language::Chinese: SetSized(ch); break;
      case Language::Russia: SetSized(ru); break;
      case Language::None: break;
    }
  };
  auto russianOnly = [&](float ru) {
    if (lang == Language::Russia) SetSized(ru);
    else textOnly();
  };
  switch (textType) {
    // After a change of language this kind keeps its present font size; at first display it takes
    // the design size.
    case TextType::Text:
      if (followChange) textOnly();
      else SetSized(1);
      break;
    case TextType::Button: pick(1, 0.66f, 0.6f); break;
    case TextType::More: pick(1, 1.3f, followChange ? 1.1f : 0.6f); break;
    // addString is appended in English and Chinese; the Russian row shows the text alone.
    case TextType::UnlockBTN:
      if (lang == Language::English) SetSized(1, true);
      else if (lang == Language::Chinese) SetSized(0.78f, true);
      else if (lang == Language::Russia) SetSized(0.8f);
      break;
    case TextType::SmallButton: pick(1, 0.66f, 0.45f); break;
    case TextType::SmallerText:
      russianOnly(0.72f);
      if (lang == Language::Russia && transform()->childCount() > 0 && transform()->parent()) {
        const std::string& parent = transform()->parent()->gameObject()->name;
        // Zero means the parent has neither of the two names, and the child then stays where it
        // is.
        const float y = parent == "NewUnit(Clone)" ? 9.f : parent == "UnitUpgrade(Clone)" ? 4.f : 0.f;
        if (y != 0.f)
          if (auto* r = transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>())
            r->anchoredPosition.y = y;
      }
      break;
    case TextType::MediumText: russianOnly(0.88f); break;
    case TextType::SmallestText: russianOnly(0.4f); break;
    case TextType::ExtraSmall: russianOnly(0.37f); break;
  }
}

void TextLocaliserUI::Start() {
  language = LocalisationSystem::LanguageName(LocalisationSystem::oldLang);
  // If the language already differs from oldLang, the first Update applies the change variant.
  seen_ = LocalisationSystem::oldLang;
  // A ReSignText before this step has already taken the design size and
  // scaled the font: taking the size again would scale it twice.
  if (!textField) {
    textField = GetComponent<Text>();
    if (textField) oldFontsize = textField->fontSize;
  }
  if (textField) {
    textField->text = localisedString.value();
    // These sizes don't depend on the kind. The Russian-only kinds set no size in Chinese, so
    // there this 0.66 still stands after ReSignText: a design size of 40 shows at 26.
    switch (LocalisationSystem::language) {
      case Language::English: SetSized(1); break;
      case Language::Chinese: SetSized(0.66f); break;
      case Language::Russia: SetSized(0.6f); break;
      case Language::None: break;
    }
  }
  ReSignText(localisedString.key);
}

void TextLocaliserUI::Update() {
  if (LocalisationSystem::language == seen_) return;
  seen_ = LocalisationSystem::language;
  language = LocalisationSystem::LanguageName(seen_);
  ApplyRow(true);
}

void TextLocaliserUI::ReSignText(const std::string& key) {
  // Start passes localisedString.key itself; the temporary copies it before the assignment
  // overwrites it.
  localisedString = LocalisedString(key);
  if (!textField) {
    textField = GetComponent<Text>();
    if (textField) oldFontsize = textField->fontSize;
  }
  ApplyRow(false);
}
