#pragma once
// An ImageLocaliserUI that also swaps the animation controller of its
// object's animator, picked by the same picture number.
#include <string>
#include <vector>

#include "localisation/ImageLocaliserUI.h"

namespace engine {
class Animator;
}

class SpriteAnimLocaliserUI : public ImageLocaliserUI {
 public:
  // Controller names, indexed like localisedSprites.
  std::vector<std::string> anim;

  void Start() override;

  static void Reflect(engine::TypeBuilder<SpriteAnimLocaliserUI>& t);

 protected:
  void Apply() override;

 private:
  engine::Ref<engine::Animator> animField;
};
