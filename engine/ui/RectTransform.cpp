/*
 * Works out widget rectangles from anchors, pivot and sizeDelta, and writes the resulting
 * positions to Transforms. Rectangles are computed on demand up the parent chain to the root
 * canvas and are not stored. Layout places one object from its parent's rectangle, while
 * LayoutChain does so for all ancestors first. The last seen anchored and local positions are kept
 * to tell which of the two was changed in between.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Quality.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

namespace {

Vec2 Screen() { return Vec2(Quality::screenWidth(), Quality::screenHeight()); }
// The floor keeps divisions by the scale finite.
float CanvasScale(const Canvas& c) { return std::max(c.scaleFactor(), 1e-4f); }
// A rectangle in the widget's own space, where the pivot is the origin: size 200x100 with pivot
// (0.5, 0) starts at (-100, 0).
Rect AroundPivot(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

}  // namespace

Rect RectTransform::rect() const {
  Canvas* c = GetComponent<Canvas>();
  if (c && c->isRootCanvas()) return RootRect(*c);
  RectTransform* p = parentRect();
  // Without a parent rectangle the anchors contribute nothing and the size is just sizeDelta.
  return RectUnder(p ? p->rect() : Rect{});
}

Rect RectTransform::RootRect(const Canvas& root) const {
  if (root.renderMode != RenderMode::ScreenSpaceOverlay) return AroundPivot(sizeDelta, pivot);
  return AroundPivot(Screen() / CanvasScale(root), pivot);
}

Rect RectTransform::RectUnder(const Rect& parent) const {
  // Anchors 0 to 1 under a parent 800 wide with sizeDelta -20 give 780; equal anchors give
  // sizeDelta alone.
  return AroundPivot((anchorMax - anchorMin) * parent.size() + sizeDelta, pivot);
}

Vec2 RectTransform::anchorReference() const {
  RectTransform* p = parentRect();
  return AnchorReferenceUnder(p ? p->rect() : Rect{});
}

// The point that anchoredPosition is measured from: the pivot's place within the anchor span. With
// a parent from -400 to 400, anchors 0.25 and 0.75 and pivot 0.5, it is 0.
Vec2 RectTransform::AnchorReferenceUnder(const Rect& parent) const {
  Vec2 low = parent.min() + anchorMin * parent.size();
  Vec2 high = parent.min() + anchorMax * parent.size();
  return low + (high - low) * pivot;
}

void RectTransform::Awake() {
  // Recording both values as seen lets anchoredPosition decide the first layout, unless the
  // Transform is moved before it.
  lastAnchored_ = anchoredPosition;
  lastLocal_ = Vec2(transform()->localPosition());
}

void RectTransform::Layout() {
  Canvas* c = GetComponent<Canvas>();
  if (c && c->isRootCanvas()) {
    LayoutRoot(*c);
    return;
  }
  RectTransform* p = parentRect();
  LayoutUnder(p ? p->rect() : Rect{});
}

Rect RectTransform::LayoutRoot(const Canvas& root) {
  // A root overlay canvas is placed so that its world space is screen
  // pixels; a world-space one stays where its Transform puts it.
  if (root.renderMode != RenderMode::ScreenSpaceOverlay) return AroundPivot(sizeDelta, pivot);
  Transform* t = transform();
  float s = CanvasScale(root);
  Vec3 at(pivot * Screen(), 0);
  // On a 1920x1080 screen with pivot 0.5 this is (960, 540). Each setter is called only when its
  // value differs.
  if (t->position() != at) t->setPosition(at);
  if (t->rotation() != Quat(1, 0, 0, 0)) t->setRotation(Quat(1, 0, 0, 0));
  if (t->localScale() != Vec3(s)) t->setLocalScale(Vec3(s));
  return AroundPivot(Screen() / s, pivot);
}

Rect RectTransform::LayoutUnder(const Rect& parent) {
  Transform* t = transform();
  Vec2 ref = AnchorReferenceUnder(parent);
  Vec3 local = t->localPosition();
  // A moved Transform wins only if anchoredPosition is unchanged; if both changed,
  // anchoredPosition wins. With reference 10, a move from 15 to 40 turns 5 into 30.
  if (anchoredPosition == lastAnchored_ && Vec2(local) != lastLocal_)
    anchoredPosition = Vec2(local) - ref;  // code moved the Transform
  Vec2 want = ref + anchoredPosition;
  // Depth is kept, as layout controls only x and y.
  if (Vec2(local) != want) t->setLocalPosition(Vec3(want, local.z));
  lastAnchored_ = anchoredPosition;
  lastLocal_ = want;
  return RectUnder(parent);
}

void RectTransform::LayoutChain() {
  std::vector<RectTransform*> chain;
  for (Transform* t = transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (auto* r = go->GetComponent<RectTransform>()) chain.push_back(r);
    if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  // The chain was gathered from child to root, so it runs backwards to place parents before
  // children.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Layout();
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) {
  // Positions up the chain must be current before the matrix is read. Corners then run
  // bottom-left, top-left, top-right, bottom-right.
  LayoutChain();
  Rect r = rect();
  Mat4 m = transform()->localToWorldMatrix();
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(local[i], 0, 1));
}

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (auto* r = go->GetComponent<RectTransform>()) return r;
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
