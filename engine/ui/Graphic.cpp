/*
 * Supplies the lookups and the default rectangular hit test that drawing widgets share.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(Vec2 local) const {
  RectTransform* r = rectTransform();
  return r && r->rect().Contains(local);
}

// A widget cannot be laid out without a RectTransform, so one is added if absent.
void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

}  // namespace engine
