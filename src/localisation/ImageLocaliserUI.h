#pragma once
// Shows on the picture beside it the sprite whose number the current
// language's text of a key gives (pictures with words drawn in).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "localisation/LocalisedString.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class ImageLocaliserUI : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> localisedSprites;
  LocalisedString localisedString;

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<ImageLocaliserUI>& t);

 protected:
  // The picture number of the key in the current language, or -1 when the
  // text is missing, not a whole number, or outside `count`.
  int PictureNumber(size_t count) const;
  virtual void Apply();

  engine::Ref<engine::Image> imgField;
};
