/*
 * Picks a sprite and an animation controller with one translated number, reusing the base class's
 * Start and Update, which call the overridden Apply.
 */
#include "localisation/SpriteAnimLocaliserUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SpriteAnimLocaliserUI);

void SpriteAnimLocaliserUI::Reflect(TypeBuilder<SpriteAnimLocaliserUI>& t) {
  t.field("localisedSprites", &SpriteAnimLocaliserUI::localisedSprites);
  t.field("localisedString", &SpriteAnimLocaliserUI::localisedString);
  t.field("anim", &SpriteAnimLocaliserUI::anim);
}

// Both arrays must hold the number, else neither changes.
void SpriteAnimLocaliserUI::Apply() {
  // With three sprites and two controllers, 0 and 1 are accepted.
  const int n = PictureNumber(std::min(localisedSprites.size(), anim.size()));
  if (n < 0) return;
  if (imgField) imgField->sprite = localisedSprites[n];
  if (animField) animField->SetController(anim[n]);
}

void SpriteAnimLocaliserUI::Start() {
  // Found before the base Start, because that already calls Apply, which needs the animator.
  animField = GetComponent<Animator>();
  ImageLocaliserUI::Start();
}
