#pragma once
// The scene's one tooltip box: a background (child 0) and a text (child 1)
// that follow the pointer while shown. Hover sources reach the box of the
// running scene through the two static calls; "_" in a text starts a line.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

class ToolTip : public engine::Component {
 public:
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Text> toolTipText;
  engine::Ref<engine::RectTransform> backgroundRectTransform;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Both do nothing while the scene has no box.
  static void ShowToolTip_Static(const std::string& toolTipString, int fontSize);
  static void HideToolTip_Static();
  void ShowToolTip(const std::string& toolTipString, int fontsize);
  void HideToolTip();

  // The lines shown for `toolTipString`: its pieces between "_" joined by line breaks.
  static std::string Lines(const std::string& toolTipString);

  static void Reflect(engine::TypeBuilder<ToolTip>& t);

 private:
  // The last box created; cleared with it, so a later scene without a box
  // never reaches a destroyed one.
  static inline ToolTip* instance = nullptr;
};
