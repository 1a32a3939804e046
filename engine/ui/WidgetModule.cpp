/*
 * Runs the widget side of a frame on two shared singletons, UiTree and UiDrawList. The pointer
 * pass and the render pass each build the tree before using it, since transforms and widgets may
 * change in between. Fill turns the tree's entries into triangle batches, so it relies on the
 * Build that Render does first.
 */
#include "engine/ui/WidgetModule.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiTree.h"

namespace engine {

WidgetModule::WidgetModule(const RuntimeOptions& options) : buildVertices_(!options.headless) {
  EventSystem::Reset();
  UiTree::current().Clear();
  UiDrawList::current().clear();
}

WidgetModule::~WidgetModule() {
  EventSystem::Reset();
  UiTree::current().Clear();
  UiDrawList::current().clear();
}

void WidgetModule::DispatchPointer() {
  UiTree& tree = UiTree::current();
  tree.Build();
  EventSystem::Process(tree);
}

// The tree keeps raw pointers to canvases and graphics, which must not outlive the scene's
// objects.
void WidgetModule::SceneUnloaded() {
  UiTree::current().Clear();
  UiDrawList::current().clear();
}

void WidgetModule::Render() {
  UiTree& tree = UiTree::current();
  tree.Build();
  for (Selectable* s : Selectable::all())
    if (s->isActiveAndEnabled()) s->ApplyTint();
  // Emptied even when no vertices are built, so an earlier frame's triangles don't linger once
  // building is switched off.
  UiDrawList::current().clear();
  if (!buildVertices_) return;
  uint32_t generation = GlyphAtlas::instance().generation();
  Fill();
  // The glyph atlas started over while the texts were drawn: draw them again
  // against the new atlas.
  if (GlyphAtlas::instance().generation() != generation) {
    UiDrawList::current().clear();
    Fill();
  }
}

void WidgetModule::Fill() {
  auto& list = UiDrawList::current();
  for (const UiTree::CanvasEntry& e : UiTree::current().canvases()) {
    UiCanvasDraw draw;
    draw.sortOrder = e.canvas->sortingOrder;
    draw.worldSpace = e.worldSpace;
    Mat4 toCanvas(1);  // overlay canvases: world space is screen pixels already
    if (e.worldSpace) {
      draw.worldMatrix = e.canvas->transform()->localToWorldMatrix();
      // A canvas scaled to (1, 0, 1) has determinant 0 and no inverse, so it is left out of the
      // list.
      if (std::abs(glm::determinant(draw.worldMatrix)) < 1e-12f) continue;
      toCanvas = glm::inverse(draw.worldMatrix);
    }
    UiMeshBuilder mesh(draw.batches);
    for (size_t i = 0; i < e.graphics.size(); ++i) {
      Graphic* g = e.graphics[i];
      RectTransform* r = g->rectTransform();
      if (!r) continue;
      // Begin sets the matrix, tint and clip that Populate's triangles go through, so it must come
      // first for each graphic.
      mesh.Begin(toCanvas * g->transform()->localToWorldMatrix(), g->tint(), e.ClipOf(i));
      World::instance().SafeCall(g, "Populate", [&] { g->Populate(mesh, r->rect()); });
    }
    list.push_back(std::move(draw));
  }
}

}  // namespace engine

ENGINE_REGISTER_MODULE(WidgetModule, 10, [](const engine::RuntimeOptions& o) {
  return std::make_unique<engine::WidgetModule>(o);
});
