#pragma once
// The rectangle of a widget inside its parent's rectangle: anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own), the pivot's
// offset from the anchors and the size beyond the anchors' span. Rotation
// (about z) and scale come from the object's Transform, whose local position
// the layout keeps in step: set either the anchored position or the local
// position and the other follows at the next layout (the anchored position
// wins when both changed).
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The rectangle in this object's own space (the pivot at the origin),
  // sized from the parent's rectangle. A root overlay canvas spans the
  // screen divided by its scale factor; a root world-space canvas is its
  // sizeDelta.
  Rect rect() const;
  // Corners bottom-left, top-left, top-right, bottom-right in world space;
  // for overlay canvases that is screen pixels.
  void GetWorldCorners(Vec3 corners[4]);
  // The RectTransform of the parent object, if it has one.
  RectTransform* parentRect() const;
  // Where the anchors put the pivot in the parent's space, before anchoredPosition.
  Vec2 anchorReference() const;

  // Brings the Transform's local position in line with the anchors (see the
  // class comment); the widget module calls it on every widget, parents first.
  void Layout();
  // Lays out the chain from the root canvas down to this one.
  void LayoutChain();
  // Layout() for a widget tree walked from the top, so that nothing needs to
  // look back up the hierarchy: for a widget below the root canvas, given its
  // parent's rectangle (zero when the parent has no RectTransform); for the
  // root canvas's own object, given that canvas. Each returns the widget's
  // rect().
  Rect LayoutUnder(const Rect& parent);
  Rect LayoutRoot(const Canvas& root);

  void Awake() override;

  // The object's RectTransform, added when it has none.
  static RectTransform* Ensure(GameObject* go);

  static void Reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
  }

 private:
  Rect RectUnder(const Rect& parent) const;
  Rect RootRect(const Canvas& root) const;
  Vec2 AnchorReferenceUnder(const Rect& parent) const;

  Vec2 lastAnchored_{0, 0};
  Vec2 lastLocal_{0, 0};
};

}  // namespace engine
