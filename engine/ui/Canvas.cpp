/*
 * Keeps the list of awake canvases and works out how each stands to the canvases above it. Awake
 * and OnDestroy change the list and its version together, so a caller can compare versions instead
 * of rescanning. The other queries walk up the parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

const EnumTable& EnumNames(RenderMode) {
  static const EnumTable t{{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}};
  return t;
}

namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t liveVersion = 0;
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Live(); }
uint64_t Canvas::allVersion() { return liveVersion; }

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  gameObject()->Watch();
  // Canvases on one object list the same objects, so they share a group.
  for (auto& owned : gameObject()->components())
    if (auto* other = GameObject::As<Canvas>(owned.get()); other && other != this && other->watchGroup_)
      watchGroup_ = other->watchGroup_;
  if (!watchGroup_) watchGroup_ = GameObject::NewWatchGroup();
  Live().push_back(this);
  ++liveVersion;
}

void Canvas::OnDestroy() {
  std::erase(Live(), this);
  ++liveVersion;
}

float Canvas::scaleFactor() const {
  // A disabled scaler is passed over, and the canvas's own stored factor applies.
  if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) return s->ComputeScaleFactor();
  return scaleFactor_;
}

void Canvas::setScaleFactor(float f) {
  scaleFactor_ = f;
  if (auto* s = GetComponent<CanvasScaler>(); s && s->uiScaleMode == ScaleMode::ConstantPixelSize) s->scaleFactor = f;
}

bool Canvas::isRootCanvas() const {
  // The answer is cached until the object tree's version moves on. rootCheckedAt_ starts at the
  // largest 64-bit value, so the first call does the walk.
  if (rootCheckedAt_ == GameObject::treeVersion()) return root_;
  root_ = true;
  for (Transform* p = transform()->parent(); p && root_; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) root_ = false;
  rootCheckedAt_ = GameObject::treeVersion();
  return root_;
}

// Walks to the top without stopping at the first canvas found, so the last match wins: for A above
// B above C, a call on C passes through B and ends at A.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::isShown() const {
  if (!enabled() || !gameObject()->activeInHierarchy()) return false;
  // Inactive ancestors are covered by activeInHierarchy, but a disabled canvas leaves its object
  // active, so each one above has to be checked.
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

}  // namespace engine
