/*
 * Turns the translated text of a key into an index and shows that sprite. Apply runs at Start and
 * in Updates where the language differs from oldLang; a rejected number leaves the picture
 * unchanged.
 */
#include "localisation/ImageLocaliserUI.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "localisation/LocalisationSystem.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ImageLocaliserUI);

void ImageLocaliserUI::Reflect(TypeBuilder<ImageLocaliserUI>& t) {
  t.field("localisedSprites", &ImageLocaliserUI::localisedSprites);
  t.field("localisedString", &ImageLocaliserUI::localisedString);
}

int ImageLocaliserUI::PictureNumber(size_t count) const {
  const std::string text = localisedString.value();
  int n = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must parse: "2x" stops early and gives -1. With three sprites "2" passes and
  // "3" does not.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return -1;
  return n >= 0 && static_cast<size_t>(n) < count ? n : -1;
}

void ImageLocaliserUI::Apply() {
  const int n = PictureNumber(localisedSprites.size());
  if (n >= 0 && imgField) imgField->sprite = localisedSprites[n];
}

void ImageLocaliserUI::Start() {
  imgField = GetComponent<Image>();
  Apply();
}

void ImageLocaliserUI::Update() {
  if (LocalisationSystem::language != LocalisationSystem::oldLang) Apply();
}
