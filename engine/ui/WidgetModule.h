#pragma once
// Joins the widgets to the frame loop (order 10): before the physics it lays
// the canvases out and dispatches the pointer events; when rendering it lays
// them out again, tints the selectables and fills UiDrawList. Headless runs
// skip the triangles unless asked for them.
#include "engine/core/Module.h"
#include "engine/core/Runtime.h"

namespace engine {

class WidgetModule : public Module {
 public:
  explicit WidgetModule(const RuntimeOptions& options);
  ~WidgetModule() override;
  const char* name() const override { return "WidgetModule"; }
  void DispatchPointer() override;
  void Render() override;
  void SceneUnloaded() override;

  bool buildsVertices() const { return buildVertices_; }
  void setBuildVertices(bool on) { buildVertices_ = on; }

 private:
  void Fill();
  bool buildVertices_;
};

}  // namespace engine
