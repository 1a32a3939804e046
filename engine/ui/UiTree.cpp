#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// The box around a mask's rectangle in the canvas's drawing space, cut down
// to the clip already in force.
Rect MaskRect(const RectTransform& r, const Rect& own, const Mat4& toCanvas, const Rect* outer) {
  const Mat4 m = toCanvas * r.transform()->localToWorldMatrix();
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (Vec2 corner : {own.min(), own.max(), Vec2(own.x, own.y + own.height), Vec2(own.x + own.width, own.y)}) {
    Vec2 p(m * Vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (outer) {
    lo = glm::max(lo, outer->min());
    hi = glm::min(hi, outer->max());
  }
  hi = glm::max(hi, lo);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// From world space to a root canvas's drawing space, worked out only when a
// mask asks for it: most canvases have none.
class ToCanvas {
 public:
  explicit ToCanvas(const UiTree::CanvasEntry& e) : entry_(e) {}
  const Mat4& get() {
    if (!known_) {
      known_ = true;
      if (entry_.worldSpace) {  // overlay canvases: world space is screen pixels already
        const Mat4 m = entry_.canvas->transform()->localToWorldMatrix();
        if (std::abs(glm::determinant(m)) > 1e-12f) matrix_ = glm::inverse(m);
      }
    }
    return matrix_;
  }

 private:
  const UiTree::CanvasEntry& entry_;
  Mat4 matrix_{1};
  bool known_ = false;
};

// Looks through an object's components for what the walk needs.
void Scan(GameObject* go, UiTree::ObjectWidgets& w) {
  w = UiTree::ObjectWidgets{};
  go->Watch();
  w.object = go;
  w.sequence = go->sequence();
  w.componentsVersion = go->componentsVersion();
  for (auto& owned : go->components()) {
    Component* c = owned.get();
    if (auto* g = GameObject::As<Graphic>(c)) {
      if (w.graphicCount == UiTree::ObjectWidgets::kGraphics) w.lookEachTime = true;
      else w.graphics[w.graphicCount++] = g;
    } else if (auto* r = GameObject::As<RectTransform>(c)) {
      if (!w.rect) w.rect = r;
    } else if (auto* cv = GameObject::As<Canvas>(c)) {
      if (!w.canvas) w.canvas = cv;
    } else if (GameObject::As<RectMask>(c)) {
      w.lookEachTime = true;
    }
  }
}

// The walk of one root canvas: the objects it found last time, in walk
// order, and how far along them it is.
struct Walk {
  std::vector<UiTree::ObjectWidgets>& found;
  uint32_t group;
  size_t next = 0;
  bool replayable = true;
};

// Lays one object out in its parent's rectangle and lists its enabled
// graphics, then its children's, each with the clip in force (`clip`, an
// index into the entry's clips, or -1). A disabled canvas below the root
// hides its subtree; a parent without a RectTransform counts as a zero
// rectangle.
void Visit(GameObject* go, const Rect& parent, UiTree::CanvasEntry& entry, ToCanvas& toCanvas, int clip,
           bool isRoot, int parentIndex, Walk& walk) {
  if (!go->activeInHierarchy()) return;
  if (walk.next == walk.found.size()) walk.found.emplace_back();
  const int index = static_cast<int>(walk.next++);
  UiTree::ObjectWidgets& w = walk.found[index];
  if (w.object != go || w.sequence != go->sequence() || w.componentsVersion != go->componentsVersion())
    Scan(go, w);
  if (go->watchGroup() != walk.group) go->SetWatchGroup(walk.group);
  w.parent = parentIndex;
  w.cut = false;
  walk.replayable = walk.replayable && !w.lookEachTime;
  Canvas* canvas = w.canvas;
  RectTransform* rect = w.rect;
  bool masks = false;
  const size_t before = entry.graphics.size();
  if (w.lookEachTime) {
    for (auto& owned : go->components()) {
      Component* c = owned.get();
      if (auto* g = GameObject::As<Graphic>(c)) {
        if (g->enabled()) entry.graphics.push_back(g);
      } else if (auto* m = GameObject::As<RectMask>(c)) {
        masks = masks || m->enabled();
      }
    }
  } else {
    for (int i = 0; i < w.graphicCount; ++i)
      if (w.graphics[i]->enabled()) entry.graphics.push_back(w.graphics[i]);
  }
  // `w` may move from here on, as the children's entries are added.
  if (!isRoot && canvas && !canvas->enabled()) {
    entry.graphics.resize(before);
    w.cut = true;
    return;
  }
  Rect own;
  if (rect) own = isRoot && canvas ? rect->LayoutRoot(*canvas) : rect->LayoutUnder(parent);
  if (masks && rect) {
    entry.clips.push_back(MaskRect(*rect, own, toCanvas.get(), clip < 0 ? nullptr : &entry.clips[clip]));
    clip = static_cast<int>(entry.clips.size()) - 1;
  }
  entry.clipOf.resize(entry.graphics.size(), clip);
  // The objects lie all over the heap: ask for every child's first reads at
  // once rather than one after another's subtree.
  for (Transform* t : go->transform()->children()) __builtin_prefetch(&t->gameObject()->components());
  for (Transform* t : go->transform()->children())
    Visit(t->gameObject(), own, entry, toCanvas, clip, false, index, walk);
}

// Where a root canvas draws: world-space canvases first, under every
// overlay; overlays by sorting order.
uint64_t LayerOf(const Canvas& c) {
  if (c.renderMode == RenderMode::WorldSpace) return 0;
  return uint64_t{1} << 32 | (static_cast<uint32_t>(c.sortingOrder) ^ 0x80000000u);
}

// Sorts a list that mostly comes in order already by merging its ordered
// runs, or from scratch when there are many of them.
template <class T, class Less>
void SortMostlyOrdered(std::vector<T>& list, std::vector<T>& scratch, Less less) {
  constexpr int kMostRuns = 8;
  auto end = std::is_sorted_until(list.begin(), list.end(), less);
  for (int runs = 1; end != list.end(); ++runs) {
    if (runs == kMostRuns) {
      std::sort(list.begin(), list.end(), less);
      return;
    }
    auto next = std::is_sorted_until(end, list.end(), less);
    scratch.clear();
    std::merge(list.begin(), end, end, next, std::back_inserter(scratch), less);
    std::copy(scratch.begin(), scratch.end(), list.begin());
    end = next;
  }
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

void UiTree::Clear() {
  canvases_.clear();
  previousCanvases_.clear();
  count_ = 0;
  built_ = false;
  ++builds_;
}

bool UiTree::HierarchyAsBuilt() const {
  if (!built_ || builtWatched_ != GameObject::watchedVersion() || builtCanvases_ != Canvas::allVersion()) return false;
  for (const Root& r : roots_)
    if (r.worldSpace != (r.canvas->renderMode == RenderMode::WorldSpace) || r.layer != LayerOf(*r.canvas))
      return false;
  return true;
}

void UiTree::ListWidgets(Root& r, CanvasEntry& e) {
  e.canvas = r.canvas;
  e.worldSpace = r.worldSpace;
  e.graphics.clear();
  e.clipOf.clear();
  e.clips.clear();
  ToCanvas toCanvas(e);
  Walk walk{r.canvas->widgets_, r.canvas->watchGroup_};
  Visit(r.canvas->gameObject(), Rect{}, e, toCanvas, -1, true, -1, walk);
  walk.found.resize(walk.next);
  r.replayable = walk.replayable;
}

// The walk's layout, entry by entry in walk order, each in its parent's
// rectangle as laid out just before.
void UiTree::Relayout(Root& r, CanvasEntry& e) {
  if (!r.replayable) {
    ListWidgets(r, e);
    return;
  }
  const std::vector<ObjectWidgets>& found = r.canvas->widgets_;
  if (rects_.size() < found.size()) rects_.resize(found.size());
  for (size_t j = 0; j < found.size(); ++j) {
    const ObjectWidgets& w = found[j];
    if (w.cut) continue;
    Rect own;
    if (w.rect) {
      if (w.parent < 0) own = w.canvas ? w.rect->LayoutRoot(*w.canvas) : w.rect->LayoutUnder(Rect{});
      else own = w.rect->LayoutUnder(rects_[w.parent]);
    }
    rects_[j] = own;
  }
}

void UiTree::Build() {
  for (Selectable* s : Selectable::all())
    if (auto* slider = GameObject::As<Slider>(s); slider && slider->isActiveAndEnabled()) slider->UpdateVisuals();

  if (HierarchyAsBuilt()) {
    for (size_t i = 0; i < count_; ++i) Relayout(roots_[i], canvases_[i]);
    return;
  }

  std::swap(roots_, previousRoots_);
  roots_.clear();
  keys_.clear();
  for (Canvas* c : Canvas::all()) {
    // With no canvas above it, a root canvas is shown when it is enabled on an active object.
    if (!c->enabled() || !c->gameObject()->activeInHierarchy() || !c->isRootCanvas()) continue;
    const bool world = c->renderMode == RenderMode::WorldSpace;
    Root r{c, world, LayerOf(*c), 0, static_cast<uint32_t>(keys_.size()), 0, true, 0};
    // The objects above a root canvas are watched for the order of their children.
    const Transform* t = c->transform();
    for (; t->parent(); t = t->parent()) {
      keys_.push_back(static_cast<uint64_t>(t->siblingIndex()));
      if (GameObject* above = t->parent()->gameObject(); !above->childOrderWatched()) above->WatchChildOrder();
    }
    r.rootSequence = t->gameObject()->sequence();
    std::reverse(keys_.begin() + r.pathBegin, keys_.end());
    r.pathEnd = static_cast<uint32_t>(keys_.size());
    roots_.push_back(r);
  }
  auto before = [this](const Root& a, const Root& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.rootSequence != b.rootSequence) return a.rootSequence < b.rootSequence;
    return std::lexicographical_compare(keys_.begin() + a.pathBegin, keys_.begin() + a.pathEnd,
                                        keys_.begin() + b.pathBegin, keys_.begin() + b.pathEnd);
  };
  // The list of canvases grows as they wake, mostly in hierarchy order.
  SortMostlyOrdered(roots_, scratch_, before);

  // The lists of the last build are taken over by the canvases shown then
  // and unchanged since; the entries they leave serve as room for the rest.
  const uint64_t previous = builds_++;
  std::swap(canvases_, previousCanvases_);
  if (canvases_.size() < roots_.size()) canvases_.resize(roots_.size());
  count_ = roots_.size();
  for (size_t i = 0; i < count_; ++i) {
    Root& r = roots_[i];
    Canvas* c = r.canvas;
    r.version = GameObject::groupVersion(c->watchGroup_);
    const bool listed = built_ && c->listedIn_ == previous;
    const Root* was = listed ? &previousRoots_[c->listedAt_] : nullptr;
    if (was && was->replayable && was->version == r.version && was->worldSpace == r.worldSpace) {
      std::swap(canvases_[i], previousCanvases_[c->listedAt_]);
      Relayout(r, canvases_[i]);
    } else {
      ListWidgets(r, canvases_[i]);
    }
    c->listedIn_ = builds_;
    c->listedAt_ = static_cast<uint32_t>(i);
  }
  built_ = true;
  builtWatched_ = GameObject::watchedVersion();
  builtCanvases_ = Canvas::allVersion();
}

Graphic* UiTree::Raycast(Vec2 screen) const {
  const Ray straight{Vec3(screen, -1e4f), Vec3(0, 0, 1)};
  const std::span<const CanvasEntry> shown = canvases();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (it->worldSpace) continue;
    for (size_t i = it->graphics.size(); i-- > 0;) {
      Graphic* g = it->graphics[i];
      const Rect* clip = it->ClipOf(i);
      float distance;
      Vec2 local;
      if (Targetable(g) && (!clip || clip->Contains(screen)) && Hit(g, straight, distance, local) && g->HitTest(local))
        return g;
    }
  }
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Ray ray = cam->ScreenPointToRay(screen);
  Graphic* best = nullptr;
  float bestDistance = 0;
  for (const CanvasEntry& e : shown) {
    if (!e.worldSpace) continue;
    Mat4 toCanvas(1);
    if (!e.clips.empty()) toCanvas = glm::inverse(e.canvas->transform()->localToWorldMatrix());
    for (size_t i = 0; i < e.graphics.size(); ++i) {
      Graphic* g = e.graphics[i];
      float distance;
      Vec2 local;
      if (!Targetable(g) || !Hit(g, ray, distance, local) || !g->HitTest(local)) continue;
      if (const Rect* clip = e.ClipOf(i); clip && !clip->Contains(Vec2(toCanvas * Vec4(ray.origin + ray.direction * distance, 1))))
        continue;
      if (!best || distance <= bestDistance) {
        best = g;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace engine
