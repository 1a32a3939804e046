#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Where an object stands in the hierarchy: its root's scene order, then the
// sibling index at every level.
std::vector<uint64_t> HierarchyKey(GameObject* go) {
  std::vector<uint64_t> key;
  Transform* t = go->transform();
  for (; t->parent(); t = t->parent()) key.push_back(static_cast<uint64_t>(t->siblingIndex()));
  key.push_back(t->gameObject()->sequence());
  std::reverse(key.begin(), key.end());
  return key;
}

// Lays one object out in its parent's rectangle and lists its enabled
// graphics, then its children's. A disabled canvas below the root hides its
// subtree; a parent without a RectTransform counts as a zero rectangle.
void Visit(GameObject* go, const Rect& parent, std::vector<Graphic*>& out, bool isRoot) {
  if (!go->activeInHierarchy()) return;
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  const size_t before = out.size();
  for (auto& owned : go->components()) {
    Component* c = owned.get();
    if (auto* g = GameObject::As<Graphic>(c)) {
      if (g->enabled()) out.push_back(g);
    } else if (auto* r = GameObject::As<RectTransform>(c)) {
      if (!rect) rect = r;
    } else if (auto* cv = GameObject::As<Canvas>(c)) {
      if (!canvas) canvas = cv;
    }
  }
  if (!isRoot && canvas && !canvas->enabled()) {
    out.resize(before);
    return;
  }
  Rect own;
  if (rect) own = isRoot && canvas ? rect->LayoutRoot(*canvas) : rect->LayoutUnder(parent);
  for (Transform* t : go->transform()->children()) Visit(t->gameObject(), own, out, false);
}

// Where a ray meets a graphic's plane: the ray's distance and the point in
// the graphic's own space. False when it runs parallel, or behind its start.
bool Hit(const Graphic* g, const Ray& ray, float& distance, Vec2& local) {
  Mat4 m = g->transform()->localToWorldMatrix();
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  Mat4 inv = glm::inverse(m);
  Vec3 o = Vec3(inv * Vec4(ray.origin, 1)), d = Vec3(inv * Vec4(ray.direction, 0));
  if (std::abs(d.z) < 1e-9f) return false;
  distance = -o.z / d.z;  // the same parameter along the ray in world space
  local = Vec2(o + d * distance);
  return distance >= 0;
}

bool Targetable(const Graphic* g) { return g->raycastTarget && g->isActiveAndEnabled(); }

}  // namespace

UiTree& UiTree::current() {
  static UiTree tree;
  return tree;
}

void UiTree::Build() {
  canvases_.clear();
  for (Selectable* s : Selectable::all())
    if (auto* slider = GameObject::As<Slider>(s); slider && slider->isActiveAndEnabled()) slider->UpdateVisuals();

  std::vector<std::pair<std::vector<uint64_t>, Canvas*>> roots;
  for (Canvas* c : Canvas::all())
    if (c->isShown() && c->isRootCanvas()) roots.emplace_back(HierarchyKey(c->gameObject()), c);
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    bool wa = a.second->renderMode == RenderMode::WorldSpace, wb = b.second->renderMode == RenderMode::WorldSpace;
    if (wa != wb) return wa;  // world-space canvases first, under every overlay
    if (!wa && a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
    return a.first < b.first;
  });
  for (auto& [key, c] : roots) {
    CanvasEntry e;
    e.canvas = c;
    e.worldSpace = c->renderMode == RenderMode::WorldSpace;
    Visit(c->gameObject(), Rect{}, e.graphics, true);
    canvases_.push_back(std::move(e));
  }
}

Graphic* UiTree::Raycast(Vec2 screen) const {
  const Ray straight{Vec3(screen, -1e4f), Vec3(0, 0, 1)};
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    if (it->worldSpace) continue;
    for (auto g = it->graphics.rbegin(); g != it->graphics.rend(); ++g) {
      float distance;
      Vec2 local;
      if (Targetable(*g) && Hit(*g, straight, distance, local) && (*g)->HitTest(local)) return *g;
    }
  }
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Ray ray = cam->ScreenPointToRay(screen);
  Graphic* best = nullptr;
  float bestDistance = 0;
  for (auto& e : canvases_) {
    if (!e.worldSpace) continue;
    for (Graphic* g : e.graphics) {
      float distance;
      Vec2 local;
      if (Targetable(g) && Hit(g, ray, distance, local) && g->HitTest(local) && (!best || distance <= bestDistance)) {
        best = g;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace engine
