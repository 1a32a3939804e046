#pragma once
// The widgets of one frame: every shown root canvas in draw order (world-
// space canvases, then overlay canvases by sortingOrder and hierarchy order),
// each with its graphics in hierarchy order, laid out, and the rectangle each
// is clipped to by the masks above it. Hit-tests screen points.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

class UiTree {
 public:
  // What the walk found on one object below a root canvas: its first
  // RectTransform and Canvas and its graphics in component order. Kept on the
  // root canvas from one build to the next, in walk order, and trusted while
  // the object (by its sequence) and its list of components are the same, so
  // that the walk need not look through every component of every object each
  // time. Objects with a mask or with more graphics than fit are looked
  // through each time. `parent` (the index of the parent's entry, -1 at the
  // root) and `cut` (a disabled canvas below the root: nothing under it was
  // walked) let a build that finds the hierarchy as it was lay the list out
  // again without walking it.
  struct ObjectWidgets {
    static constexpr int kGraphics = 2;
    const GameObject* object = nullptr;
    uint64_t sequence = 0;
    uint32_t componentsVersion = 0;
    uint8_t graphicCount = 0;
    bool lookEachTime = false;
    bool cut = false;
    int32_t parent = -1;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    Graphic* graphics[kGraphics] = {};
  };

  struct CanvasEntry {
    Canvas* canvas = nullptr;
    bool worldSpace = false;
    std::vector<Graphic*> graphics;
    // For each graphic, the index in `clips` of the rectangle it is clipped
    // to, or -1. Clip rectangles are in the canvas's drawing space: screen
    // pixels for an overlay, canvas units for a world-space canvas.
    std::vector<int> clipOf;
    std::vector<Rect> clips;
    const Rect* ClipOf(size_t graphic) const { return clipOf[graphic] < 0 ? nullptr : &clips[clipOf[graphic]]; }
  };

  // The tree the widget module builds each frame.
  static UiTree& current();

  // Lays out every shown canvas and lists its widgets. The objects it lists,
  // and those above each root canvas, are watched: while none of them has
  // changed (see GameObject::watchedVersion), no canvas has woken or gone,
  // and no shown root canvas has changed its render mode or sorting order
  // since the last build, the lists stand and only the layout is done again.
  // Otherwise the list of root canvases is made again, but a root canvas
  // that was shown last time and whose objects have not changed since (its
  // watch group) keeps its lists all the same.
  void Build();
  void Clear();
  std::span<const CanvasEntry> canvases() const { return {canvases_.data(), count_}; }

  // The topmost raycast target under a screen point: overlay canvases from
  // the top down, then the nearest hit on a world-space canvas through the
  // main camera. nullptr when none.
  Graphic* Raycast(Vec2 screen) const;

 private:
  // A shown root canvas and where it draws: its layer (world space, or an
  // overlay's sorting order), then its place in the hierarchy (the scene
  // order of its root object, then the sibling index at every level below
  // it, held in keys_).
  struct Root {
    Canvas* canvas;
    bool worldSpace;
    uint64_t layer;
    uint64_t rootSequence;
    uint32_t pathBegin, pathEnd;
    // Whether a later build may lay its list out again without walking it:
    // false when an object below has a mask (its clip follows the
    // transforms) or more graphics than a list entry holds.
    bool replayable;
    // The version of the canvas's watch group its list was made from.
    uint64_t version;
  };

  bool HierarchyAsBuilt() const;
  // Lists the widgets of a root canvas afresh.
  static void ListWidgets(Root& r, CanvasEntry& e);
  // Lays a root canvas's list out again, walking it when it is not replayable.
  void Relayout(Root& r, CanvasEntry& e);

  // Entries past count_ are kept from earlier frames, so that their lists
  // are refilled rather than allocated anew each frame.
  std::vector<CanvasEntry> canvases_;
  size_t count_ = 0;
  // Kept from frame to frame for their room: the shown root canvases, a
  // buffer to merge them in, and their hierarchy paths.
  std::vector<Root> roots_, scratch_;
  // The roots and lists of the build before, to take the unchanged lists from.
  std::vector<Root> previousRoots_;
  std::vector<CanvasEntry> previousCanvases_;
  std::vector<uint64_t> keys_;
  // The layout of one list, by entry, while it is laid out again.
  std::vector<Rect> rects_;
  // The versions of the hierarchy and of the canvases the lists were built from.
  bool built_ = false;
  uint64_t builtWatched_ = 0, builtCanvases_ = 0;
  // The number of the last build that made the lists (see Canvas::listedIn_).
  uint64_t builds_ = 1;
};

}  // namespace engine
