#pragma once
// The widgets of one frame: every shown root canvas in draw order (world-
// space canvases, then overlay canvases by sortingOrder and hierarchy order),
// each with its graphics in hierarchy order, laid out. Hit-tests screen points.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

class UiTree {
 public:
  struct CanvasEntry {
    Canvas* canvas = nullptr;
    bool worldSpace = false;
    std::vector<Graphic*> graphics;
  };

  // The tree the widget module builds each frame.
  static UiTree& current();

  // Lays out every shown canvas and lists its widgets.
  void Build();
  void Clear() { canvases_.clear(); }
  const std::vector<CanvasEntry>& canvases() const { return canvases_; }

  // The topmost raycast target under a screen point: overlay canvases from
  // the top down, then the nearest hit on a world-space canvas through the
  // main camera. nullptr when none.
  Graphic* Raycast(Vec2 screen) const;

 private:
  std::vector<CanvasEntry> canvases_;
};

}  // namespace engine
