#pragma once
// Base of the widgets that draw (images, texts): a colour, whether the
// pointer can hit it, and its triangles. Selectables tint their target
// graphic on top of its colour.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;
class UiMeshBuilder;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object.
  Canvas* canvas() const;

  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  // Adds this widget's triangles, in its own space, for its rectangle.
  virtual void Populate(UiMeshBuilder& mesh, const Rect& rect) = 0;
  // Whether a point in this widget's own space hits it.
  virtual bool HitTest(Vec2 local) const;

  void Awake() override;

 protected:
  template <class T>
  static void ReflectGraphic(TypeBuilder<T>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
