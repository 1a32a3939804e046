#pragma once
// The curtain a level opens behind. It covers the screen while the object
// pools are built, then slides off to the right and, at the end of the
// slide, starts what the level begins with: the tutorial dialogue, or the
// hold-the-line intro (the curtain then stays where it stopped).
#include "engine/core/Component.h"

namespace engine {
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace engine
class Core;
class DialogueManager;
class HoldSpawner;
class ObjectPooler;

class FadingImage : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  engine::Routine FadeIn();

  static void Reflect(engine::TypeBuilder<FadingImage>&) {}

 private:
  // Returns whether the curtain is still up.
  bool EndOfSlide();

  engine::Ref<engine::Image> transitionImage;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::CanvasScaler> cs;
  engine::Ref<ObjectPooler> pooler;
  engine::Ref<DialogueManager> dm;
  engine::Ref<Core> core;
  engine::Ref<HoldSpawner> holdSpawner;
};
