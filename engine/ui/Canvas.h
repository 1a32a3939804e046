#pragma once
// The root of a tree of widgets. An overlay canvas covers the screen in
// pixels divided by its scale factor and draws over the 3D scene, ordered by
// sortingOrder (then hierarchy order); a world-space canvas is a rectangle
// placed by its Transform. Disabling the component hides the tree without
// deactivating it. A canvas under another canvas only groups widgets: it
// hides them when disabled and otherwise follows its root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiTree.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
const EnumTable& EnumNames(RenderMode);

class CanvasScaler;

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Canvas units to screen pixels. With a CanvasScaler on the object the
  // scaler decides; setting it then sets a constant-size scaler's factor.
  float scaleFactor() const;
  void setScaleFactor(float f);

  bool isRootCanvas() const;
  // The outermost canvas above (or at) this one.
  Canvas* rootCanvas() const;
  // Hidden when this or any canvas above it is disabled, or the object inactive.
  bool isShown() const;

  void Awake() override;
  void OnDestroy() override;

  // Every awake canvas, in no particular order.
  static const std::vector<Canvas*>& all();
  // Changes whenever a canvas wakes or is destroyed.
  static uint64_t allVersion();

  static void Reflect(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode);
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("scaleFactor", &Canvas::scaleFactor_);
  }

 private:
  friend class UiTree;
  float scaleFactor_ = 1;
  // As a root canvas, what the widget tree found below it when last built.
  std::vector<UiTree::ObjectWidgets> widgets_;
  // The watch group of the objects below it as a root canvas, and the build
  // of the widget tree that last listed it as one (0: none) with its place there.
  uint32_t watchGroup_ = 0;
  uint64_t listedIn_ = 0;
  uint32_t listedAt_ = 0;
  // Whether a canvas is a root, as of a version of the object tree.
  mutable uint64_t rootCheckedAt_ = ~uint64_t{0};
  mutable bool root_ = true;
};

}  // namespace engine
